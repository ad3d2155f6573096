// Hands the trigger contacts of one of a projectile's colliders (a child that switches on and off,
// a turning beam) to the projectile. It gives its object a kinematic body when no body is above it,
// so the trigger meets settled unit bodies and static walls.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/ContactReceiver.h"

namespace kv {

class KvProjectile;

class KvProjectileTrigger : public engine::Component, public engine::ContactReceiver {
public:
  KvProjectile* projectile = nullptr;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
  void Awake() override;
};

}  // namespace kv
