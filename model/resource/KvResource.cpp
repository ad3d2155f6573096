/*
 * Hits lower the life kept in the record, and reaching 0 leads through Die to the state change,
 * the core's death step and the actor. Boot links the unit to its world and rule row; before that
 * hpRate gives 0 and hits reach no event bus. The actor is optional throughout.
 */
#include "model/resource/KvResource.h"

#include <algorithm>

#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvUtil.h"
#include "model/context/KvISharedRes.h"
#include "model/hero/KvHero.h"

namespace kv {

KvResource::KvResource(std::shared_ptr<KvResourceDAO> record) : KvRecordUnit(std::move(record)) {
  Wire();
  resourceCore = KvResourceCoreFactory::GetCore(*this);
}

KvResource::~KvResource() = default;

void KvResource::Boot(KvISharedRes& ws) {
  ws_ = &ws;
  rule = &ruleService->resources.at(dao->code);
  state_ = KvUnitState::Idle;
}

float KvResource::hpRate() const {
  if (!rule || rule->life == 0) return 0;
  return static_cast<float>(dao->hp) / static_cast<float>(rule->life);
}

void KvResource::SetState(KvUnitState state) {
  // Hurt may be entered again from Hurt, so each hit that is survived triggers the change anew;
  // other states ignore a repeat.
  if (state != state_ || state == KvUnitState::Hurt) ChangeState(state);
}

void KvResource::OnTarget(KvHero* hero) {
  if (hero) hero->StartMining();
}

float KvResource::Hit(KvDamageSet& damageSet) {
  // Once at 0 the resource is spent: a second hit must not announce or die (and spawn) again.
  if (IsDead()) return 0;
  int before = dao->hp;
  // Each damage is rounded up on its own and life stops at 0: 10 life hit by 3.2 and 8 goes to 6,
  // then 0, and the call returns -10.
  for (const KvDamage& d : damageSet.damages) dao->hp = std::max(dao->hp - KvUtil::Ceil(d.amount), 0);
  if (ws_) ws_->eventBus().onAttack.Fire(&damageSet);
  if (actor) actor->OnHit(damageSet);
  if (IsDead()) {
    Die();
  } else {
    SetState(KvUnitState::Hurt);
  }
  return static_cast<float>(dao->hp - before);
}

// Skips the attack event and the actor's OnHit; only the death steps run.
void KvResource::Kill() {
  if (IsDead()) return;
  dao->hp = 0;
  Die();
}

void KvResource::Die() {
  SetState(KvUnitState::Death);
  if (resourceCore) resourceCore->OnDead();
  if (actor) actor->OnDead();
}

}  // namespace kv
