// A rigid body on a game object: the colliders on the object and its children attach to it.
//
// Dynamic bodies are moved by the solver and written back to the transform; kinematic bodies move
// by velocity or MovePosition (or by setting the transform, which teleports them); static bodies
// never move by themselves. Deactivating the object (returning it to a pool) takes the body out of
// the world and stops it; reactivating puts it back at the transform's position, at rest.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

class b2Body;

namespace engine {

class Collider2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Flags; FreezePosition freezes both axes.
enum RigidbodyConstraints2D : int {
  kConstraintsNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezeRotation = 4,
  kFreezePosition = 3,
  kFreezeAll = 7,
};

class Rigidbody2D : public Component {
public:
  explicit Rigidbody2D(BodyType2D type = BodyType2D::Dynamic) : type_(type) {}

  BodyType2D bodyType() const { return type_; }
  void setBodyType(BodyType2D type);
  bool isKinematic() const { return type_ == BodyType2D::Kinematic; }

  float mass() const { return mass_; }
  void setMass(float mass);
  float linearDamping() const { return linearDamping_; }
  void setLinearDamping(float d);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  int constraints() const { return constraints_; }
  void setConstraints(int flags);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degPerSecond);
  Vec2 position() const;
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // Kinematic: arrives at p by the end of the next step, sweeping through what lies between.
  void MovePosition(Vec2 p);

  b2Body* body() const { return body_; }
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class Collider2D;
  friend class PhysicsWorld;
  b2Body* EnsureBody();
  void ApplyMass();
  void ApplyType();

  BodyType2D type_;
  float mass_ = 1, linearDamping_ = 0, gravityScale_ = 1;
  int constraints_ = 0;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  // What we last wrote to or read from the transform, to tell game moves from our own.
  Vec2 syncedPos_{};
  float syncedRot_ = 0;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_{};
  int serial_ = 0;
};

}  // namespace engine
