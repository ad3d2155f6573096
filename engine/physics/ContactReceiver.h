// What a component implements to hear about contacts of the colliders on its object (or on the
// objects whose colliders are attached to its rigidbody).
//
// Calls come after each fixed physics step, in the order the contacts began, never from inside the
// Box2D step, so a handler may move, disable or destroy objects. Disabling a collider (or its object)
// sends the exits of the pairs it was in at once, while both sides still exist.
#pragma once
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
  virtual ~ContactReceiver() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerStay2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}
};

}  // namespace engine
