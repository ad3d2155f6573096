/*
 * Chooses the pet's target with the hero's radar and keeps the pace of its attacks.
 * FindNearestTarget renews the choice at intervals and keeps an enemy that is alive and in view.
 * An attack takes two steps: MakeAttack checks state and cool-down and hands the pet an action,
 * and OnActionStart later moves lastAttack on, using the lastCool stored during the check. Event
 * handlers clear the kept enemy pointers when an enemy dies or the area is torn down.
 */
#include "model/pet/KvPetAttackCore.h"

#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvTime.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvAreaKey.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/pet/KvPet.h"
#include "model/unit/KvUnitUtil.h"

namespace kv {

// The hero is read once, here, so the pet needs its world by now; a core without a hero has no
// radar and finds no target.
KvPetAttackCore::KvPetAttackCore(KvPet& pet)
    : me(&pet), hero(pet.ws() ? pet.ws()->hero() : nullptr), self_(std::make_shared<KvPetAttackCore*>(this)) {
  KvISharedRes* ws = pet.ws();
  if (!ws) return;
  // The area destroys an enemy soon after announcing its death, and every enemy at tear-down: the
  // kept pointers must not outlive them.
  std::weak_ptr<KvPetAttackCore*> weak = self_;
  ws->eventBus().onEnemyDead.Add(this, [weak](KvEnemy* enemy) {
    if (auto core = weak.lock()) (*core)->Forget(enemy);
  });
  ws->eventBus().onAreaTearDown.Add(this, [weak](KvAreaKey) {
    if (auto core = weak.lock()) {
      (*core)->lastTarget = nullptr;
      (*core)->nearest = nullptr;
    }
  });
}

// The bus may already be gone: the handlers hold the core weakly instead.
KvPetAttackCore::~KvPetAttackCore() = default;

void KvPetAttackCore::Forget(KvEnemy* enemy) {
  if (lastTarget == enemy) lastTarget = nullptr;
  if (nearest == enemy) nearest = nullptr;
}

void KvPetAttackCore::FindNearestTarget(const KvTime& time) {
  float now = time.timestamp();
  if (now < nextCheck) return;
  // Set before the radar is looked up, so a search that finds no radar also waits out the
  // interval.
  nextCheck = now + kSearchInterval;
  KvIUnitRadar* radar = hero ? hero->radar() : nullptr;
  if (!radar) return;
  if (lastTarget) {
    if (!lastTarget->IsDead() && radar->IsInRadar(*lastTarget)) return;
    // Dead, or out of the hero's sight: pick again.
    lastTarget = nullptr;
  }
  nearest = KvUnitUtil::ToEnemy(radar->GetNearestEnemy(*me));
  lastTarget = nearest;
}

void KvPetAttackCore::Clear() {
  lastTarget = nullptr;
  // This search still obeys the interval: if the last one was too recent, the pet has no last
  // target until a later search.
  if (KvISharedRes* ws = me->ws()) FindNearestTarget(ws->time());
}

// Searches at once, whatever the interval says, and leaves `nearest` as it was.
KvEnemy* KvPetAttackCore::FindTarget(bool keepLastTarget) {
  KvIUnitRadar* radar = hero ? hero->radar() : nullptr;
  if (!radar) return nullptr;
  if (keepLastTarget && lastTarget && !lastTarget->IsDead() && radar->IsInRadar(*lastTarget)) return lastTarget;
  lastTarget = KvUnitUtil::ToEnemy(radar->GetNearestEnemy(*me));
  return lastTarget;
}

bool KvPetAttackCore::MakeAttack() {
  KvISharedRes* ws = me->ws();
  if (me->IsDead() || !ws || !IsReadyToAttack(ws->time())) return false;
  KvEnemy* enemy = target();
  if (!enemy) return false;
  auto action = std::make_shared<KvUnitAction>();
  action->type = KvUnitActionType::Attack1;
  // The enemy is named by key, not by pointer, so a waiting action cannot hold a destroyed enemy.
  action->target = KvUnitKey(KvUnitType::Enemy, enemy->no());
  me->PlayAction(action);
  return true;
}

bool KvPetAttackCore::IsReadyToAttack(const KvTime& time) {
  KvUnitState state = me->state();
  if (state != KvUnitState::Idle && state != KvUnitState::Walk) {
    log::error("state error:", EnumName(state));
    return false;
  }
  float cool = UpdateCool();
  // UpdateCool yields 0 without a rule or without a usable boost; that counts as not ready, not as
  // an attack on every tick.
  if (cool <= KvUtil::epsilon) {
    log::error("cool error");
    return false;
  }
  return time.timestamp() - lastAttack >= cool - KvUtil::epsilon;
}

float KvPetAttackCore::UpdateCool() {
  float base = me->rule ? KvUtil::ValueFor(me->rule->attackSpeed) : 0;
  float boost = me->dao->stats.atkSpdBoost;
  if (boost <= KvUtil::epsilon) return 0;
  // A base of 2 with a boost of 1.25 gives a cool of 1.6. The test above keeps a zero boost out of
  // the division and leaves lastCool unchanged.
  lastCool = base / boost;
  return lastCool;
}

void KvPetAttackCore::OnActionStart(const KvUnitAction& action) {
  if (action.type != KvUnitActionType::Attack1) return;
  KvISharedRes* ws = me->ws();
  if (!ws) return;
  const KvTime& time = ws->time();
  // With a lastCool of 1.6, the last attack at 10 and a tick of 0.1, a start at 11.65 records
  // 11.6, while a start at 12 is more than 1.7 late and records 12.
  float now = time.timestamp();
  // Late: count from now; on time: keep the exact cadence.
  if (now - lastAttack > lastCool + time.deltaTime) {
    lastAttack = now;
  } else {
    lastAttack += lastCool;
  }
}

}  // namespace kv
