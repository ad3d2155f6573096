/*
 * Run reads the rule, takes the projectile and fires it at LandingPoint with the attack from
 * MakeAttack; the concrete skills differ in damage stat, power, shake and shortfall.
 */
#include "behaviour/hero/skill/KvWpSkillTargeted.h"

#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "presentation/projectile/KvProjectile.h"

namespace kv {

engine::Routine KvWpSkillTargeted::Run(KvUnitActionPtr a) {
  if (!ReadRule(std::move(a))) co_return;
  KvProjectile* projectile = TakeProjectile();
  if (!projectile) co_return;
  Fire(*projectile, MakeAttack(), LandingPoint());
}

KvVec KvWpSkillTargeted::LandingPoint() const {
  if (!action) return hero->pos();
  KvArea* area = hero->ws() ? hero->ws()->area() : nullptr;
  const KvUnit* target = area ? area->GetUnit(action->target) : nullptr;
  if (!target) return action->to;
  const KvVec d = target->pos().Subtract(hero->pos());
  const float distance = d.Len();
  if (distance <= kNear) return action->to;
  // With the hero at (0, 0), the target at (5, 0) and the meteor's 1.5, the factor is 3.5 / 5 =
  // 0.7 and the landing point (3.5, 0). The kNear test above keeps the divisor over 2, and a
  // shortfall must stay below that or the point could fall behind the hero.
  return hero->pos().Add(d.Scalar((distance - shortOf()) / distance));
}

KvAttack KvWpSkillMeteor::GetAttack() const {
  return SkillAttack(*hero, rule, KvStatType::FireAttack, kPower, KvCamShake::Higher);
}

KvAttack KvWpSkillLightningStrike::GetAttack() const {
  return SkillAttack(*hero, rule, KvStatType::LightningAttack, kPower, KvCamShake::High);
}

KvAttack KvWpSkillIcePillar::GetColdAttack() const {
  return SkillAttack(*hero, rule, KvStatType::ColdAttack, kPower, KvCamShake::None);
}

}  // namespace kv
