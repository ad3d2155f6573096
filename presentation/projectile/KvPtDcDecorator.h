// The add-on of a projectile template: the projectile collects those on its own object when it is
// made and tells them when it is fired, when it hits and when it ends. Each hook does nothing here.
#pragma once
#include "engine/core/GameObject.h"

namespace kv {

class KvProjectile;

class KvPtDcDecorator : public engine::Component {
public:
  virtual void Boot(KvProjectile& projectile) {}
  // isDead: that hit used the projectile up.
  virtual void OnHit(bool isDead) {}
  virtual void OnDead() {}
};

}  // namespace kv
