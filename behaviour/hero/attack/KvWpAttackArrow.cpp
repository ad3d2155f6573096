/*
 * Carries out one bow attack from the aim to the last arrow. Run turns the hero to the action's
 * enemy, starts the clip and polls a flag that OnAnimEvent raises, then awaits Fire and the rest
 * of the clip before going back to idle. Fire works out the attack and the volley's shape once
 * from the attached skills, and FireProjectile launches each arrow from the pool. The action names
 * the enemy to face, while the arrows go to the hero's current target.
 */
#include "behaviour/hero/attack/KvWpAttackArrow.h"

#include <cmath>
#include <stdexcept>

#include "behaviour/hero/KvHeroActor.h"
#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvArea.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "presentation/projectile/KvProjectile.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

KvWpAttackArrow::KvWpAttackArrow(KvHero& h, KvProjectileAgency* agency) : hero(&h), prjAgency(agency) {
  BeanContainer::LazyDI(this);
}

void KvWpAttackArrow::OnAnimEvent(const std::string& key) {
  if (key == kFireEvent) fired = true;
}

engine::Routine KvWpAttackArrow::Run(KvUnitActionPtr a) {
  // Kept for Fire, which reports this action as fired.
  action = a;
  KvArea* area = hero->ws() ? hero->ws()->area() : nullptr;
  KvEnemy* enemy = area && action ? area->GetEnemy(action->target.no) : nullptr;
  auto* actor = dynamic_cast<KvHeroActor*>(hero->actor);
  // Without the enemy or the actor the attack ends before the hero's state is touched.
  if (!enemy || !actor) co_return;
  hero->SetState(KvUnitState::Attack1);
  actor->LookAt(enemy->pos());
  // Cleared for each attack, or the event of the last one would release these arrows at once.
  fired = false;
  // The clip's length in real time, from the start of the attack.
  const double end = engine::Time::realtimeSinceStartup() +
                     (actor->core_ ? actor->core_->GetAnimLen(KvUnitState::Attack1) : 0);
  while (!fired) co_await engine::WaitFrames{1};
  // The volleys use up part of the clip's time. If they outlast it, the wait below ends
  // immediately and the hero goes idle.
  co_await Fire();
  while (engine::Time::realtimeSinceStartup() < end) co_await engine::WaitFrames{1};
  hero->SetState(KvUnitState::Idle);
}

const RuleSkill* KvWpAttackArrow::GetSkills(KvSkillType type) const {
  if (!ruleService) return nullptr;
  for (const auto& [code, key] : hero->dao->attachedSkills) {
    // A skill without a rule is logged and skipped, so the search still reaches the ones after it.
    try {
      const RuleSkill& rule = ruleService->GetSkill(key);
      if (rule.type == type) return &rule;
    } catch (const std::out_of_range&) {
      log::error("no skill rule for ", key.code, " level ", key.level);
    }
  }
  return nullptr;
}

KvAttack KvWpAttackArrow::VolleyAttack() const {
  const RuleSkill* repeater = GetSkills(KvSkillType::Repeater);
  const RuleSkill* multi = GetSkills(KvSkillType::MultiArrow);
  const RuleSkill* ricochet = GetSkills(KvSkillType::Ricochet);
  const RuleSkill* piercing = GetSkills(KvSkillType::PiercingShot);
  KvAttack attack;
  attack.attacks = hero->stats()->GetAllAttacks();
  attack.cool = hero->weaponRule ? KvUtil::ValueFor(hero->weaponRule->attackSpeed) : 0;
  attack.attackRate = 1;
  // The skills' reductions multiply: a unit boost of 0.2 with v1 of 0.3 for MultiArrow and 0.1 for
  // Repeater gives 1.2 x 0.7 x 0.9 = 0.756.
  attack.attackBoost = 1 + hero->stats()->GetAvgSum(KvStatType::UnitAttackBoost);
  if (multi) attack.attackBoost *= 1 - multi->v1;
  if (repeater) attack.attackBoost *= 1 - repeater->v1;
  attack.power = hero->weaponRule ? hero->weaponRule->power : 0;
  // Halves to even, as the extra ricochets are counted.
  attack.ricochet = (ricochet ? static_cast<int>(std::nearbyint(ricochet->v3)) : 0) + 1;
  attack.piercing = piercing != nullptr;
  attack.ricochetReduce = ricochet ? ricochet->v2 : 0;
  attack.piercingReduce = piercing ? piercing->v1 : 0;
  return attack;
}

int KvWpAttackArrow::ArrowCount() const {
  const RuleSkill* multi = GetSkills(KvSkillType::MultiArrow);
  // The skill counts extra arrows: a v2 of 2 makes three, and without the skill there is one.
  return (multi ? KvUtil::Round(multi->v2) : 0) + 1;
}

int KvWpAttackArrow::VolleyCount() const {
  const RuleSkill* repeater = GetSkills(KvSkillType::Repeater);
  return (repeater ? KvUtil::Round(repeater->v3) : 0) + 1;
}

engine::Routine KvWpAttackArrow::Fire() {
  KvUnit* target = hero->target;
  if (!target || (target->type() != KvUnitType::Enemy && target->type() != KvUnitType::Resource)) co_return;
  const KvAttack attack = VolleyAttack();
  const int n = ArrowCount();
  const KvVec d = target->pos().Subtract(hero->pos());
  // A target exactly on the hero gives no direction to normalise. The zero vector then also makes
  // the sideways step zero, so the arrows of a volley start from one point.
  const KvVec dir = d.Len2() > 0 ? d.Normalize() : KvVec::zero;
  // The direction turned by a quarter, (-y, x), lies across the line of fire.
  const engine::Vec3 side{-dir.y * kArrowSpacing, dir.x * kArrowSpacing, 0};
  // Reported once per attack, however many volleys follow.
  if (action) hero->NotifyAttackFired(*action);
  const int m = VolleyCount();
  for (int volley = 0; volley < m; ++volley) {
    for (int i = 0; i < n; ++i) {
      // Centres the volley on the line of fire: three arrows get -1, 0 and 1, four get -1.5, -0.5,
      // 0.5 and 1.5.
      const float k = static_cast<float>(i) - static_cast<float>(n - 1) / 2;
      FireProjectile(attack, {side.x * k, side.y * k, 0});
    }
    // Waits after the last volley too, so Fire returns 0.2 s after its final arrows.
    co_await engine::WaitSeconds{kVolleyGap};
  }
}

void KvWpAttackArrow::FireProjectile(const KvAttack& attack, engine::Vec3 o) {
  // Read again for each arrow, because the target may change or vanish between volleys. Later
  // volleys therefore aim at the target of that moment, though their sideways spacing keeps the
  // first direction.
  KvUnit* target = hero->target;
  if (!target) return;
  const int code = hero->weaponRule ? hero->weaponRule->code : 0;
  KvProjectile* arrow = prjAgency ? prjAgency->Get(code) : nullptr;
  if (!arrow) {
    log::error("no project found for: ", code);
    return;
  }
  const KvVec at = hero->pos();
  engine::Vec3 to{target->pos().x, target->pos().y, 0};
  if (auto* body = dynamic_cast<KvUnitActorCore*>(target->core()); body && body->bodyAnchor)
    to = body->bodyAnchor->position();
  // The same offset at both ends keeps the arrows of a volley parallel instead of meeting at the
  // target.
  arrow->Fire(hero, attack, {at.x + o.x, at.y + o.y, 0}, {to.x + o.x, to.y + o.y, 0});
}

}  // namespace kv
