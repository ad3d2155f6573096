// Enemies that throw their whole body at the hero. 510 is the dash with an ice-dust trail and an
// impact; 635 and 891 wind up, then charge for a fixed time and rebound like a ball from walls and
// from the hero, striking it at every contact while the charge lasts.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/enemy/attack/KvEmDashAttack.h"
#include "behaviour/enemy/attack/KvEmHelpers.h"
#include "model/combat/KvAttackCalculator.h"

namespace kv {

class KvEmAttack510 : public KvEmDashAttack {
public:
  using KvEmDashAttack::KvEmDashAttack;

  engine::Routine OnBeforeRun() override;
  void OnDash(float remain) override;
  void OnHit() override;
  void OnHitWall(KvVec point) override;
  void ImpactDust(KvVec at);

  KvEmSoundHelper soundService;
  // The quarter-second marks of this dash that already left a puff.
  std::set<int> buckets;
};

// The bouncing charge of 635 and 891; they differ by its length, speed and knock-back.
class KvEmChargeAttack : public KvIWpAttack {
public:
  static constexpr float kWallCos = 0.5f;

  KvEmChargeAttack(KvEnemy& enemy, IWorldPresenter* presenters);

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  virtual float Duration() const = 0;
  virtual float Speed() const = 0;
  virtual float GetPower() const = 0;
  virtual KvCamShake GetShake() const { return KvCamShake::Normal; }
  virtual KvEffectType GetHitEffect() const { return KvEffectType::Hit1; }

  void OnWallContact(KvVec point, KvVec normal);
  void OnUnitContact(KvUnit* unit, KvVec point, KvVec normal);
  // Mirrors the direction about the contact normal and faces the new way.
  void Rebound(KvVec normal);

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvAttackCalculator calculator;
  KvVec direction;

private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class KvEmAttack635 : public KvEmChargeAttack {
public:
  using KvEmChargeAttack::KvEmChargeAttack;
  float Duration() const override;
  float Speed() const override;
  float GetPower() const override { return 3; }
};

class KvEmAttack891 : public KvEmChargeAttack {
public:
  static constexpr float kDuration = 1.5f;
  static constexpr float kSpeedRate = 1.8f;
  using KvEmChargeAttack::KvEmChargeAttack;
  float Duration() const override { return kDuration; }
  float Speed() const override;
  float GetPower() const override { return 5; }
};

}  // namespace kv
