// The thrown mine: eased from `from` to `to` at its throw speed, lying until a unit of its target
// type touches it or its life ends; either way it plays "Death" and returns once that clip is over.
// A unit it damaged is spared for `interval` seconds of the game clock.
#pragma once
#include <optional>
#include <unordered_map>

#include "engine/core/Routine.h"
#include "model/combat/KvAttackCalculator.h"
#include "presentation/projectile/KvProjectile.h"

namespace engine {
class Animator;
}

namespace kv {

class KvPxEffect;

class KvProjectileMine : public KvProjectile {
public:
  float speed_ = 12;  // the throw's own speed; the projectile's speed() stays 0
  engine::Animator* animator = nullptr;
  engine::GameObject* radar = nullptr;
  KvPxEffect* hitEffect = nullptr;
  std::optional<KvAttackCalculator> calculator;
  std::unordered_map<KvUnitKey, float> invincible;
  float interval = 0.5f;

  void Fire(KvUnit* owner, const KvAttack& attack, engine::Vec3 from, engine::Vec3 to) override;
  void OnTriggerContact(engine::Collider2D& other) override;
  void OnGoingIntoPool() override;
  // Seconds of the "Death" clip the animator's override set gives; 0 without one.
  float GetReturnDelay() const;

protected:
  void Awake() override;

private:
  static engine::Routine Throw(engine::Weak<KvProjectileMine> self, engine::Vec3 from, engine::Vec3 to, float duration);
  static engine::Routine LifeEnd(engine::Weak<KvProjectileMine> self, float life);
  void End();
  void SetTrigger(bool on);
  float clock() const;

  bool ended_ = false;
};

}  // namespace kv
