/*
 * Turns an attack's stat lines into damages against one target, with an optional crowd-control
 * effect on each. MakeDamages copies the attack's modifiers into this object, then MakeDamage
 * picks a formula by stat type; the formula rolls a value, reduces it by the target's stats and
 * may call MakeCc. The formulas take no parameters but read the current line, target and modifiers
 * from members, so these must be set first and one calculator cannot serve two calculations at
 * once. All rolls come from one generator seeded from world time.
 */
#include "model/combat/KvAttackCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/core/Log.h"
#include "foundation/math/KvTime.h"
#include "foundation/math/KvUtil.h"
#include "model/combat/KvStats.h"
#include "model/context/KvISharedRes.h"
#include "model/rules/RuleCc.h"
#include "model/unit/KvUnit.h"
#include "model/unit/KvUnitUtil.h"

namespace kv {

namespace {

// World time in thousandths, rounded up: 12.5 gives 12500. Calculators made at the same timestamp
// start from the same seed, and so do all those made without a world, with seed 0.
int64_t SeedFor(KvUnit& unit) {
  KvISharedRes* ws = unit.ws();
  if (!ws) return 0;
  return KvUtil::Ceil(ws->time().timestamp() * 1000);
}

// Takes everything but the attack lines, which MakeDamages passes on one by one.
void CopyModifiers(const KvAttack& from, KvAttack& to) {
  to.cool = from.cool;
  to.attackRate = from.attackRate;
  to.attackBoost = from.attackBoost;
  to.ricochet = from.ricochet;
  to.bouncing = from.bouncing;
  to.piercing = from.piercing;
  to.ricochetReduce = from.ricochetReduce;
  to.piercingReduce = from.piercingReduce;
  to.bouncingReduce = from.bouncingReduce;
  to.power = from.power;
  to.delay = from.delay;
  to.shake = from.shake;
}

// A damage is a plain number on its way to a life bar and the save: never let not-a-number or an
// infinity through (a defence of -1000 divides by zero).
float Finite(float amount) { return std::isfinite(amount) ? amount : 0.0f; }

}  // namespace

KvAttackCalculator::KvAttackCalculator(KvUnit& unit) : me_(unit), random_(SeedFor(unit)) {}

KvAttackCalculator::Formula KvAttackCalculator::HandlerFor(KvStatType type) {
  switch (type) {
    case KvStatType::PhysicalAttack:
      return &KvAttackCalculator::Physical;
    case KvStatType::FireAttack:
    case KvStatType::ColdAttack:
    case KvStatType::LightningAttack:
    case KvStatType::PoisonAttack:
      return &KvAttackCalculator::Magic;
    default:
      return nullptr;
  }
}

// Without a target the set has no damages and no direction is computed, but power, delay and shake
// are still filled in.
KvDamageSet KvAttackCalculator::MakeDamages(const KvAttack& attack, KvUnit* target, KvVec from) {
  CopyModifiers(attack, attack_);
  KvDamageSet set;
  set.damages.reserve(attack.attacks.size());
  for (const KvStat& line : attack.attacks) {
    // A line that yields nothing is left out, so the damages may be fewer than the lines and their
    // indexes need not match.
    if (auto damage = MakeDamage(line, target)) set.damages.push_back(std::move(*damage));
  }
  if (target) set.direction = KvUnitUtil::GetDirection(from, target->pos());
  set.power = attack.power;
  set.delay = attack.delay;
  set.shake = attack.shake;
  return set;
}

KvDamageSet KvAttackCalculator::MakeDamages(const KvAttack& attack, KvUnit* target) {
  return MakeDamages(attack, target, me_.pos());
}

// Uses the modifiers that the last MakeDamages copied. The line is held by pointer, so it must
// outlive the call.
std::optional<KvDamage> KvAttackCalculator::MakeDamage(const KvStat& stat, KvUnit* target) {
  currentAttack_ = &stat;
  target_ = target;
  if (!target) return std::nullopt;
  Formula formula = HandlerFor(stat.type);
  if (!formula) {
    log::error("Can not found handler ", EnumName(stat.type));
    return std::nullopt;
  }
  auto result = (this->*formula)();
  currentAttack_ = nullptr;
  return result;
}

// A roll of 10 with rate 0.5, cool 2 and boost 1.5 gives 15. KvAttack starts all three factors at
// 0, so an attack that leaves one unset does no damage.
float KvAttackCalculator::AttackValue() {
  const KvStat& s = *currentAttack_;
  return random_.Range(s.minV, s.maxV) * attack_.attackRate * attack_.cool * attack_.attackBoost;
}

std::optional<KvDamage> KvAttackCalculator::Physical() {
  float v = AttackValue();
  KvStats* stats = target_->stats();
  if (!stats) return std::nullopt;
  float defense = stats->GetAvgSum(KvStatType::Defense);
  float resist = stats->GetAvgSum(KvStatType::PhysicalResist);
  // Defence has diminishing returns: 250 takes off 250 / 1250, a fifth, and 1000 takes off half. A
  // value of 100 against 250 defence becomes 80, and a resist of 0.25 then leaves 60.
  float a = v - v * defense / (defense + 1000);

  KvDamage damage;
  damage.from = me_.key();
  damage.to = target_->key();
  damage.amount = resist > 1 ? 0.0f : Finite(a - a * resist);
  // Tests the raw value, so the effect can take hold even when resist has brought the amount to 0.
  if (v > 0) {
    const RuleCc* rule = currentAttack_->cc.get();
    if (rule && (rule->type == KvCcType::Hurt || rule->type == KvCcType::DotDamage || rule->type == KvCcType::Slow)) {
      // The dot spreads the value before defence.
      damage.cc = MakeCc(rule, v);
    }
  }
  return damage;
}

std::optional<KvDamage> KvAttackCalculator::Magic() {
  const RuleCc* rule = currentAttack_->cc.get();
  float v = AttackValue();
  KvStats* stats = target_->stats();
  if (!stats) return std::nullopt;
  float resist = stats->GetAvgSum(KvStatType::MagicResist);

  KvDamage damage;
  damage.from = me_.key();
  damage.to = target_->key();
  // Defence plays no part here. A resist of 1 or more blocks all, and a negative one raises the
  // damage.
  damage.amount = resist >= 1 ? 0.0f : Finite(v - v * resist);
  // Unlike the physical formula, this needs damage left after resist and bases the effect on that
  // reduced amount.
  if (damage.amount > 0 && rule &&
      (rule->type == KvCcType::Hurt || rule->type == KvCcType::DotDamage || rule->type == KvCcType::Slow)) {
    damage.cc = MakeCc(rule, damage.amount);
  }
  // Must come after MakeCc, so that a dot is worked out from the full amount. With 40 left after
  // resist, a poison with an effect hits for 1 and one without hits for 20.
  if (currentAttack_->type == KvStatType::PoisonAttack) {
    // A poison that takes hold does its harm over time.
    damage.amount = damage.cc ? 1.0f : damage.amount * 0.5f;
  }
  return damage;
}

// Both callers have checked that the target has stats. Magic resist lowers the chance for physical
// hits too: a rule rate of 0.5 against 0.4 resist leaves 0.3. Capping at 1 keeps chance and
// duration from going negative.
std::optional<KvCc> KvAttackCalculator::MakeCc(const RuleCc* rule, float value) {
  KvStats& stats = *target_->stats();
  float fireRate = (1 - std::min(1.0f, stats.GetAvgSum(KvStatType::MagicResist))) * rule->fireRate;
  float duration = (1 - std::min(1.0f, stats.GetAvgSum(KvStatType::MagicDurationReduction))) * rule->duration;
  // Also keeps the dot's division below away from zero, and returns before a random number is used
  // up.
  if (rule->duration <= 0) return std::nullopt;
  if (random_.NextDouble(1.0) >= fireRate) return std::nullopt;

  KvCc cc;
  cc.type = rule->type;
  cc.effect = rule->effect;
  cc.remain = duration;
  switch (rule->type) {
    case KvCcType::Slow:
      cc.v1 = rule->v1;
      break;
    case KvCcType::DotDamage:
      // Damage per second over the rule's full duration, whatever the reduction.
      cc.v1 = Finite(value / rule->duration);
      break;
    // Hurt has no strength value; type, effect and remaining time are enough.
    default:
      break;
  }
  return cc;
}

}  // namespace kv
