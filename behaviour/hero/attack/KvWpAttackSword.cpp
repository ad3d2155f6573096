/*
 * Run turns the hero to the enemy, holds the Attack1 state for the clip's length and then sets
 * Idle. The damage comes separately through OnAnimEvent, which passes the stored action's target
 * to MeleeAttack. Both paths look the enemy up by key when they need it, so no enemy pointer is
 * held while the clip plays.
 */
#include "behaviour/hero/attack/KvWpAttackSword.h"

#include "behaviour/hero/KvHeroActor.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvArea.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

namespace {

KvEnemy* EnemyOf(KvHero& hero, const KvUnitKey& key) {
  KvArea* area = hero.ws() ? hero.ws()->area() : nullptr;
  return area ? area->GetEnemy(key.no) : nullptr;
}

}  // namespace

KvWpAttackSword::KvWpAttackSword(KvHero& h, KvUnitActionPtr a) : hero(&h), action(std::move(a)), calculator(h) {}

engine::Routine KvWpAttackSword::Run(KvUnitActionPtr a) {
  // A null argument keeps the action given to the constructor or to an earlier run.
  if (a) action = a;
  KvEnemy* enemy = action ? EnemyOf(*hero, action->target) : nullptr;
  auto* actor = dynamic_cast<KvHeroActor*>(hero->actor);
  if (!enemy || !actor) co_return;
  hero->SetState(KvUnitState::Attack1);
  actor->LookAt(enemy->pos());
  co_await engine::WaitSeconds{actor->core_ ? actor->core_->GetAnimLen(KvUnitState::Attack1) : 0};
  hero->SetState(KvUnitState::Idle);
}

void KvWpAttackSword::OnAnimEvent(const std::string&) {
  if (action) MeleeAttack(action->target, 1);
}

KvAttack KvWpAttackSword::MeleeAttackOf(float rate) const {
  KvAttack attack;
  attack.attacks = hero->stats()->GetAllAttacks();
  attack.cool = hero->weaponRule ? KvUtil::ValueFor(hero->weaponRule->attackSpeed) : 0;
  attack.attackRate = rate;
  // The stat is a fraction on top of 1: an average sum of 0.25 gives a boost of 1.25.
  attack.attackBoost = 1 + hero->stats()->GetAvgSum(KvStatType::UnitAttackBoost);
  return attack;
}

void KvWpAttackSword::MeleeAttack(const KvUnitKey& target, float rate) {
  KvEnemy* enemy = EnemyOf(*hero, target);
  auto* actor = dynamic_cast<KvHeroActor*>(hero->actor);
  KvUnitRadar* radar = actor ? actor->unitRadar() : nullptr;
  // Tested at the moment of the hit, since the enemy may have died or moved out of the radar after
  // the swing began.
  if (!enemy || enemy->IsDead() || !radar || !radar->IsInRadar(*enemy)) return;
  KvDamageSet damages = calculator.MakeDamages(MeleeAttackOf(rate), enemy, hero->pos());
  hero->Attack(*enemy, damages);
}

}  // namespace kv
