// The enemy's dash: after an optional Sp1 wind-up it throws itself toward the hero at rule v1 units a
// second for as long as its attack range takes at that speed, stopping at the first contact with the
// hero or with a wall lying within 60 degrees of the dash line, then slows to its walk speed over
// 0.2 s. The contact callbacks are armed when the attack is made and stay armed between dashes: the
// hero touching the enemy while no dash has struck it yet takes the dash strike.
#pragma once
#include <memory>
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "model/combat/KvAttackCalculator.h"
#include "model/combat/KvDamage.h"
#include "presentation/effect/KvEffectType.h"

namespace kv {

class IWorldPresenter;
class KvEnemy;
class KvUnit;

class KvEmDashAttack : public KvIWpAttack {
public:
  static constexpr float kSlowDown = 0.2f;
  // |cos| of the widest angle between the dash line and a wall that still stops it.
  static constexpr float kWallCos = 0.5f;

  KvEmDashAttack(KvEnemy& enemy, IWorldPresenter* presenters);

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  virtual engine::Routine OnBeforeRun();
  virtual engine::Routine OnAfterRun();
  virtual void OnDash(float) {}
  virtual KvCamShake GetShake() const { return KvCamShake::High; }
  virtual float GetPower() const { return 5; }
  virtual KvEffectType GetHitEffect() const { return KvEffectType::Hit1; }
  virtual void OnHit() {}
  virtual void OnHitWall(KvVec) {}

  // The collision radar's callbacks.
  void OnUnitContact(KvUnit* unit);
  void OnWallContact(KvVec point, KvVec radarPos);
  void Strike();
  void Move(float speed, float dt);

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvAttackCalculator calculator;
  KvUnitActionPtr action;
  bool isHit = false;
  bool isHitWall = false;
  KvVec direction;

private:
  // The radar outlives a dispatcher made anew at the next boot: its callbacks test this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kv
