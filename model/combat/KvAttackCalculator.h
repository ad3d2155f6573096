// Turns an attack and a target into the damages of one hit: one damage per attack line after the
// target's defence and resistances, each possibly carrying crowd control, plus knock-back, delay,
// shake and the hit direction.
//
// One calculator per attacking source (a weapon, an enemy attack, a projectile, a trap), living as
// long as it. Its generator is its own, seeded from the world clock when it is made, so a hit's rolls
// do not disturb the world's sequence. Main thread only and not re-entrant: the working fields belong
// to the call in progress. No exception leaves it.
#pragma once
#include <optional>

#include "foundation/math/KvRandom.h"
#include "foundation/math/KvVec.h"
#include "model/combat/KvAttack.h"
#include "model/combat/KvDamage.h"

namespace kv {

class KvUnit;
struct RuleCc;

class KvAttackCalculator {
public:
  // The generator's seed is ceil(world timestamp x 1000) of unit's shared context (0 without one).
  explicit KvAttackCalculator(KvUnit& unit);

  // from is the origin used for the direction.
  KvDamageSet MakeDamages(const KvAttack& attack, KvUnit* target, KvVec from);
  // The same with from = the attacker's position.
  KvDamageSet MakeDamages(const KvAttack& attack, KvUnit* target);
  // One line against one target, with the multipliers of the attack last passed to MakeDamages.
  // None for a null target, a target without stats or a line that is not an attack.
  std::optional<KvDamage> MakeDamage(const KvStat& stat, KvUnit* target);

  KvUnit& me() const { return me_; }
  KvRandom& random() { return random_; }

private:
  using Formula = std::optional<KvDamage> (KvAttackCalculator::*)();
  static Formula HandlerFor(KvStatType type);

  std::optional<KvDamage> Physical();
  std::optional<KvDamage> Magic();
  float AttackValue();
  std::optional<KvCc> MakeCc(const RuleCc* rule, float value);

  KvUnit& me_;
  // Multipliers of the attack being resolved (its lines are walked by MakeDamages).
  KvAttack attack_;
  const KvStat* currentAttack_ = nullptr;
  KvUnit* target_ = nullptr;
  KvRandom random_;
};

}  // namespace kv
