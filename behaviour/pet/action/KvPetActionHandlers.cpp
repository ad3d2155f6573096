/*
 * Carries out walking, stopping and attacking as routines. Walking polls the distance to its
 * target while the actor does the moving, and both it and stopping end in Idle. Attacks are passed
 * on to the attack object.
 */
#include "behaviour/pet/action/KvPetActionHandlers.h"

#include <algorithm>

#include "behaviour/pet/KvPetActor.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/pet/KvPet.h"

namespace kv {

KvVec KvPetActionWalkHandler::TargetOf(KvPet& pet, const KvUnitAction& action) {
  if (!action.target.IsEmpty()) {
    KvISharedRes* ws = pet.ws();
    KvArea* area = ws ? ws->area() : nullptr;
    if (KvUnit* unit = area ? area->GetUnit(action.target) : nullptr) return unit->pos();
  }
  // Also reached when the named unit is not found in the area, so the walk then heads for the
  // fixed point.
  return action.to;
}

bool KvPetActionWalkHandler::Arrived(const KvPet& pet, KvVec target, float range) {
  const float r = std::max(range, kMinRange);
  // Squares are compared: range 0 becomes 0.1, so a pet 0.09 away has arrived (0.0081 < 0.01) and
  // one 0.11 away (0.0121) has not.
  return target.Subtract(pet.pos()).Len2() < r * r;
}

engine::Routine KvPetActionWalkHandler::Run(KvUnitActionPtr act) {
  action = act;
  KvPet* p = pet;
  if (Arrived(*p, TargetOf(*p, *act), act->range)) {
    p->SetState(KvUnitState::Idle);
    co_return;
  }
  if (KvPetActor* actor = KvPetActor::Of(*p)) actor->WalkTo(act->to);
  while (true) {
    const KvVec target = TargetOf(*p, *act);
    if (Arrived(*p, target, act->range)) {
      p->SetState(KvUnitState::Idle);
      co_return;
    }
    if (KvPetActor* actor = KvPetActor::Of(*p)) actor->WalkTo(target);
    co_await engine::WaitSeconds{kPoll};
  }
}

engine::Routine KvPetActionStopHandler::Run(KvUnitActionPtr) {
  pet->SetState(KvUnitState::Idle);
  co_return;
}

engine::Routine KvPetActionAttackHandler::Run(KvUnitActionPtr action) {
  if (!attackHandler) co_return;
  engine::Routine run = attackHandler->Run(std::move(action));
  co_await run;
}

void KvPetActionAttackHandler::OnAnimEvent(const std::string& key) {
  if (attackHandler) attackHandler->OnAnimEvent(key);
}

void KvPetActionAttackHandler::OnDead() {
  if (attackHandler) attackHandler->OnDead();
}

}  // namespace kv
