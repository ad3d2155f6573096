// A pet's bite: the pet plays its Attack1 clip facing its target, and every animation event of the
// clip is one strike on the enemy the attack action names, when that enemy is still alive and within
// the pet's reach (the gap between the two bodies' edges).
#pragma once
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "model/combat/KvAttack.h"
#include "model/combat/KvAttackCalculator.h"

namespace kv {

class KvEnemy;
class KvPet;

class KvPetMeleeAttack : public KvIWpAttack {
public:
  explicit KvPetMeleeAttack(KvPet& pet);

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override { action = nullptr; }

  // One strike at the given rate on the action's target.
  void MeleeAttack(float rate);
  // The pet's attack lines at its pace and attack boost.
  KvAttack AttackOf(float rate) const;
  // Edge-to-edge gap between the pet's and the enemy's bodies.
  static float Gap(const KvPet& pet, const KvEnemy& enemy);

  KvPet* pet;
  KvAttackCalculator calculator;
  // The attack being run; none between attacks, so a stray clip event strikes nobody.
  KvUnitActionPtr action;

private:
  void PlayHitEffect(KvEnemy& enemy);
};

// Pet 1's bite.
class KvPetAttack1 : public KvPetMeleeAttack {
public:
  using KvPetMeleeAttack::KvPetMeleeAttack;
};

}  // namespace kv
