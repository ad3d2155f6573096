// The sword: the hero plays its Attack1 clip at the enemy, and every animation event of the clip is one
// melee hit on it while it stands inside the hero's radar. No projectiles.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"
#include "model/combat/KvAttack.h"
#include "model/combat/KvAttackCalculator.h"

namespace kv {

class KvHero;
class KvHeroActor;

class KvWpAttackSword : public KvIWpAttack {
public:
  KvWpAttackSword(KvHero& hero, KvUnitActionPtr action);

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}
  void MeleeAttack(const KvUnitKey& target, float rate);
  // The hero's attack lines at the weapon's pace and the hero's attack boost.
  KvAttack MeleeAttackOf(float rate) const;

  KvHero* hero;
  KvUnitActionPtr action;
  KvAttackCalculator calculator;
};

}  // namespace kv
