// Enemies that do their damage when they die. 225, 401 and 620 attack by blowing themselves up (their
// attack plays Attack1, then kills the enemy); since the death hook runs on every death they also go
// off when the hero kills them first. 135, 215, 805 and 905 attack normally or not at all and burst
// when killed.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/enemy/attack/KvEmHelpers.h"
#include "behaviour/enemy/attack/KvEmMeleeAttack.h"
#include "behaviour/enemy/attack/KvEmProjectileAttack.h"
#include "model/combat/KvAttackCalculator.h"

namespace kv {

class KvEmBurst {
public:
  // One shot of the enemy's own code from its first anchor toward each of its four sides, in the
  // order up, left, right, down.
  static void FourShots(KvEnemy& enemy, KvEmProjectileHelper& helper);
  // Delivers the enemy's attack to the hero when the hero's edge is within reach of the enemy's;
  // false when the hero is missing, dead or too far.
  static bool Blast(KvEnemy& enemy, KvAttackCalculator& calculator, float reach, float power, float delay);
  // Plays Attack1 at the hero, reports the attack fired and kills the enemy.
  static engine::Routine SelfDestruct(KvEnemy* enemy, KvUnitActionPtr action);
};

// One shot downward on death; no attack of its own.
class KvEmAttack135 : public KvIWpAttack {
public:
  KvEmAttack135(KvEnemy& enemy, IWorldPresenter* presenters) : enemy(&enemy), helper(enemy, presenters) {}
  engine::Routine Run(KvUnitActionPtr) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override;

  KvEnemy* enemy;
  KvEmProjectileHelper helper;
};

// A poison burst on death that reaches as far as its attack range, centre to centre.
class KvEmAttack215 : public KvEmMeleeAttack {
public:
  static constexpr float kPower = 1;
  using KvEmMeleeAttack::KvEmMeleeAttack;
  void OnDead() override;
};

// Blows up next to the hero: range-wide blast, heavy knock-back.
class KvEmAttack225 : public KvIWpAttack {
public:
  static constexpr float kPower = 5;
  static constexpr float kDelay = 0.25f;
  KvEmAttack225(KvEnemy& enemy, IWorldPresenter* presenters);
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override;

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvAttackCalculator calculator;
  KvUnitActionPtr action;
};

// Blows up in four shots and a close blast.
class KvEmAttack401 : public KvIWpAttack {
public:
  static constexpr float kReach = 1;
  static constexpr float kPower = 4;
  static constexpr float kDelay = 0.2f;
  KvEmAttack401(KvEnemy& enemy, IWorldPresenter* presenters);
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override;

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvAttackCalculator calculator;
  KvUnitActionPtr action;
  KvEmProjectileHelper helper;
};

// Blows up by a shot at its own place: the exploding projectile of its code does the damage.
class KvEmAttack620 : public KvIWpAttack {
public:
  KvEmAttack620(KvEnemy& enemy, IWorldPresenter* presenters);
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override;

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvAttackCalculator calculator;
  KvUnitActionPtr action;
  KvEmProjectileHelper helper;
};

// Poisonous bites, each with a second "hit1"; bursts 0.75 s after its death, as far as rule v2.
class KvEmAttack805 : public KvEmMeleeAttack {
public:
  static constexpr float kDelay = 0.75f;
  static constexpr float kPower = 4;
  static constexpr float kBlastDelay = 0.2f;
  using KvEmMeleeAttack::KvEmMeleeAttack;
  KvEffectType GetHitEffect() const override { return KvEffectType::PoisonSpurt1; }
  void OnAttack() override;
  void OnDead() override;
};

// A shooter that dies as 401 does.
class KvEmAttack905 : public KvEmProjectileAttack {
public:
  KvEmAttack905(KvEnemy& enemy, IWorldPresenter* presenters);
  void OnDead() override;

  KvAttackCalculator calculator;
};

}  // namespace kv
