/*
 * Carries out the enemy's actions as routines. Walking is a polling loop that steers the actor
 * until the enemy is within range; stopping just sets the Idle state. The attack and skill
 * handlers forward the routine and all events to the attack object they own, and tolerate having
 * none.
 */
#include "behaviour/enemy/action/KvEnemyActionHandlers.h"

#include <algorithm>

#include "behaviour/enemy/KvEnemyActor.h"
#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

// The unit is looked up by its key on each call, so a target that has left the area makes the walk
// fall back to the fixed destination.
KvVec KvEnemyActionWalkHandler::TargetOf(KvEnemy& enemy, const KvUnitAction& action) {
  if (!action.target.IsEmpty()) {
    KvISharedRes* ws = enemy.ws();
    KvArea* area = ws ? ws->area() : nullptr;
    if (KvUnit* unit = area ? area->GetUnit(action.target) : nullptr) return unit->pos();
  }
  return action.to;
}

// Compares squared lengths to avoid a root. With range 2, a distance of 1.9 gives 3.61 < 4 and has
// arrived, while exactly 2 has not; range 0 is raised to 0.1, or the strict test could never pass.
bool KvEnemyActionWalkHandler::Arrived(const KvEnemy& enemy, KvVec target, float range) {
  const float r = std::max(range, kMinRange);
  return target.Subtract(enemy.pos()).Len2() < r * r;
}

engine::Routine KvEnemyActionWalkHandler::Run(KvUnitActionPtr act) {
  action = act;
  KvEnemy* e = enemy;
  if (Arrived(*e, TargetOf(*e, *act), act->range)) {
    e->SetState(KvUnitState::Idle);
    co_return;
  }
  if (KvEnemyActor* actor = KvEnemyActor::Of(*e)) actor->WalkTo(act->to);
  // Arrival is the only exit of this loop; there is no time limit.
  while (true) {
    const KvVec target = TargetOf(*e, *act);
    if (Arrived(*e, target, act->range)) {
      e->SetState(KvUnitState::Idle);
      co_return;
    }
    // Sent again on every poll so that the actor follows a moving unit. The actor is looked up
    // afresh each time, as the enemy may have none.
    if (KvEnemyActor* actor = KvEnemyActor::Of(*e)) actor->WalkTo(target);
    co_await engine::WaitSeconds{kPoll};
  }
}

engine::Routine KvEnemyActionStopHandler::Run(KvUnitActionPtr) {
  enemy->SetState(KvUnitState::Idle);
  co_return;
}

engine::Routine KvEnemyActionAttackHandler::Run(KvUnitActionPtr action) {
  if (!attackHandler) co_return;
  engine::Routine run = attackHandler->Run(std::move(action));
  co_await run;
}

void KvEnemyActionAttackHandler::OnAnimEvent(const std::string& key) {
  if (attackHandler) attackHandler->OnAnimEvent(key);
}

void KvEnemyActionAttackHandler::OnDead() {
  if (attackHandler) attackHandler->OnDead();
}

void KvEnemyActionAttackHandler::OnDamage(const KvDamageSet& damageSet) {
  if (attackHandler) attackHandler->OnDamage(damageSet);
}

engine::Routine KvEnemyActionSkillHandler::Run(KvUnitActionPtr action) {
  if (!attackHandler) {
    log::error("no attack handler");
    co_return;
  }
  // The routine is held in a local so that it lives until the wait on it is over.
  engine::Routine run = attackHandler->Run(std::move(action));
  co_await run;
}

void KvEnemyActionSkillHandler::OnAnimEvent(const std::string& key) {
  if (attackHandler) attackHandler->OnAnimEvent(key);
}

void KvEnemyActionSkillHandler::OnDead() {
  if (attackHandler) attackHandler->OnDead();
}

void KvEnemyActionSkillHandler::OnDamage(const KvDamageSet& damageSet) {
  if (attackHandler) attackHandler->OnDamage(damageSet);
}

}  // namespace kv
