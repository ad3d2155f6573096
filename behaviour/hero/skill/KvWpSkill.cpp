/*
 * The steps a projectile skill is put together from: ReadRule stores the action and copies its
 * rule row, TakeProjectile asks the agency for the projectile of that row's code, and Fire
 * launches it with an attack such as SkillAttack builds. ReadRule has to succeed before
 * TakeProjectile, which reads the row it fills in.
 */
#include "behaviour/hero/skill/KvWpSkill.h"

#include <stdexcept>

#include "foundation/core/Log.h"
#include "model/hero/KvHero.h"
#include "presentation/projectile/KvProjectile.h"
#include "presentation/projectile/KvProjectileAgency.h"

namespace kv {

KvWpSkill::KvWpSkill(KvHero& h, KvProjectileAgency* agency) : hero(&h), prjAgency(agency) {
  BeanContainer::LazyDI(this);
}

KvAttack KvWpSkill::SkillAttack(KvHero& hero, const RuleSkill& rule, KvStatType damage, float power, KvCamShake shake) {
  const KvStats& stats = *hero.stats();
  const float extra = stats.GetAvgSum(damage);
  KvAttack attack;
  // The extra shifts both ends of the range: physical 10 to 14 with an average of 5 gives 15 to
  // 19.
  attack.attacks.emplace_back(damage, stats.GetMinSum(KvStatType::PhysicalAttack) + extra,
                              stats.GetMaxSum(KvStatType::PhysicalAttack) + extra, KvStatMagicType::None, rule.cc);
  attack.cool = 1;
  attack.attackRate = 1;
  attack.attackBoost = stats.atkSpdBoost * rule.v1;
  attack.ricochet = 1;
  attack.power = power;
  attack.shake = shake;
  return attack;
}

bool KvWpSkill::ReadRule(KvUnitActionPtr a) {
  action = std::move(a);
  // On failure the new action is already stored, while rule still holds its earlier content, so
  // callers must stop on false.
  if (!action || !ruleService) return false;
  try {
    rule = ruleService->GetSkill(action->skill);
  } catch (const std::out_of_range&) {
    log::error("no skill rule for ", action->skill.code, " level ", action->skill.level);
    return false;
  }
  return true;
}

KvProjectile* KvWpSkill::TakeProjectile() const {
  KvProjectile* projectile = prjAgency ? prjAgency->GetSkill(rule.code) : nullptr;
  if (!projectile) log::error("no project found for: ", rule.code);
  return projectile;
}

void KvWpSkill::Fire(KvProjectile& projectile, const KvAttack& attack, KvVec point) const {
  const engine::Vec3 at{point.x, point.y, 0};
  projectile.Fire(hero, attack, at, at);
}

}  // namespace kv
