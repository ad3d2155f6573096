// What a component implements to hear about contacts of the colliders on its object (or on the
// objects whose colliders are attached to its rigidbody).
//
// Calls come after each fixed physics step, in the order the contacts began, never from inside the
// Box2D step, so a handler may move, disable or destroy objects. Disabling a collider (or its object)
// sends the exits of the pairs it was in at once, while both sides still exist.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has one
  Vec2 point;                           // first contact point, world units
  Vec2 normal;                          // unit normal pointing from the other collider towards this one
  Vec2 relativeVelocity;                // other's velocity minus this one's at first touch
  int contactCount = 0;
};

class ContactReceiver {
public:
  ContactReceiver() : receiverId_(Made()) {}
  ContactReceiver(const ContactReceiver&) : receiverId_(Made()) {}
  ContactReceiver& operator=(const ContactReceiver&) { return *this; }
  virtual ~ContactReceiver() { epoch_.fetch_add(1, std::memory_order_relaxed); }
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerStay2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}

  // Rises whenever a receiver is made or destroyed: the physics world resolves who hears a collider
  // once and looks again only when this has moved.
  static uint64_t epoch() { return epoch_.load(std::memory_order_relaxed); }
  // Unique and rising in the order receivers are made (and so in their objects' component order).
  uint64_t receiverId() const { return receiverId_; }

private:
  static uint64_t Made() {
    epoch_.fetch_add(1, std::memory_order_relaxed);
    return nextId_.fetch_add(1, std::memory_order_relaxed);
  }
  inline static std::atomic<uint64_t> epoch_{1}, nextId_{1};
  uint64_t receiverId_;
};

}  // namespace engine
