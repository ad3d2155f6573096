/*
 * Answers the enemy's tree from live state, as no leaf here stores a result between runs. The
 * range tests go through EdgeToHero, whose huge value for a missing hero makes them fail without a
 * null check of their own. Chasing and standing form a pair: the walk aims at 0.5 of the rule's
 * range, while the close-enough check already passes below 0.7. With a range of 4 the walk is
 * given 2 and the check holds under 2.8, so a hero who shifts a little does not set off a new
 * chase at once.
 */
#include "behaviour/enemy/ai/KvEnemyBTNodes.h"

#include <limits>
#include <memory>

#include "foundation/math/KvUtil.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnitUtil.h"

namespace kv {

using engine::bt::Status;

namespace enemybt {

KvHero* HeroOf(KvEnemy& enemy) { return enemy.ws() ? enemy.ws()->hero() : nullptr; }

float EdgeToHero(KvEnemy& enemy) {
  KvHero* hero = HeroOf(enemy);
  return hero ? KvUnitUtil::GetDistance(enemy, *hero) : std::numeric_limits<float>::max();
}

}  // namespace enemybt

namespace {
// Without a rule the range is 0, so a hero at any positive distance counts as too far.
float RuleRange(const KvEnemy& enemy) { return enemy.rule ? KvUtil::ValueFor(enemy.rule->attackRange) : 0; }
}  // namespace

KvEnemyBTAAttack::KvEnemyBTAAttack(std::string name, KvEnemy& e, KvUnitActionType t, bool check)
    : Action(std::move(name)), enemy(&e), type(t), checkRange(check) {}

Status KvEnemyBTAAttack::Run() {
  // Tested before the running state, so a hero who leaves the range turns a checked attack into
  // Failure even while the attack state still shows. A distance equal to the range passes.
  if (checkRange && enemybt::EdgeToHero(*enemy) > KvUtil::ValueFor(enemy->GetAttackRange(type)))
    return Status::Failure;
  if (enemy->state() == KvUnitUtil::GetAttackState(type)) return Status::Running;
  return enemy->FireAttack(type) ? Status::Success : Status::Failure;
}

KvEnemyBTAStop::KvEnemyBTAStop(std::string name, KvEnemy& e) : Action(std::move(name)), enemy(&e) {}

Status KvEnemyBTAStop::Run() {
  auto stop = std::make_shared<KvUnitAction>();
  stop->type = KvUnitActionType::Stop;
  enemy->PlayActions({stop});
  return Status::Success;
}

KvEnemyBTATrace::KvEnemyBTATrace(std::string name, KvEnemy& e, KvISharedRes* w)
    : Action(std::move(name)), enemy(&e), world(w) {}

Status KvEnemyBTATrace::Run() {
  KvHero* hero = world ? world->hero() : nullptr;
  if (!hero || hero->IsDead()) return Status::Failure;
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->target = KvUnitKey(KvUnitType::Hero, hero->no());
  walk->to = hero->pos();
  walk->range = RuleRange(*enemy) * kRangeShare;
  // Success means the walk was handed over, not that the enemy has arrived.
  enemy->PlayActions({walk});
  return Status::Success;
}

KvEnemyBTCCloseEnough::KvEnemyBTCCloseEnough(std::string name, KvEnemy& e) : Condition(std::move(name)), enemy(&e) {}

bool KvEnemyBTCCloseEnough::Check() { return enemybt::EdgeToHero(*enemy) < RuleRange(*enemy) * kRangeShare; }

KvEnemyBTCInAttackRange::KvEnemyBTCInAttackRange(std::string name, KvEnemy& e, KvAttackRange range)
    : Condition(std::move(name)), enemy(&e), attackRange(range) {}

bool KvEnemyBTCInAttackRange::Check() { return enemybt::EdgeToHero(*enemy) < KvUtil::ValueFor(attackRange); }

KvEnemyBTCInRadar::KvEnemyBTCInRadar(std::string name, KvEnemy& e) : Condition(std::move(name)), enemy(&e) {}

bool KvEnemyBTCInRadar::Check() {
  // Once foundHero is set, neither the radar nor the hero is consulted.
  if (enemy->foundHero) return true;
  KvIUnitRadar* radar = enemy->actor ? enemy->actor->radar() : nullptr;
  KvHero* hero = enemybt::HeroOf(*enemy);
  return radar && hero && radar->IsInRadar(*hero);
}

KvEnemyBTCInSight::KvEnemyBTCInSight(std::string name, KvEnemy& e, KvISharedRes* w)
    : Condition(std::move(name)), enemy(&e), world(w) {}

bool KvEnemyBTCInSight::Check() {
  KvHero* hero = world ? world->hero() : nullptr;
  return hero && hero->pos().Subtract(enemy->pos()).Len() < static_cast<float>(enemy->dao->sight);
}

}  // namespace kv
