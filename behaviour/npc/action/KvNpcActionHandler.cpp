/*
 * Runs one NPC action at a time. PlayAction picks the handler by action type, tells the NPC of the
 * start, awaits the handler's routine and then reports the end. The handlers act through the NPC's
 * state and, for walking, through its actor. They hold plain pointers to the NPC, which must
 * outlive a running routine.
 */
#include "behaviour/npc/action/KvNpcActionHandler.h"

#include <algorithm>

#include "behaviour/npc/KvNpcActor.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/npc/KvNpc.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

// Called again at each poll of the walk, so a moving unit is followed; once the area no longer has
// it, the walk turns to the action's fixed point.
KvVec KvNpcActionWalkHandler::TargetOf(KvNpc& npc, const KvUnitAction& action) {
  if (!action.target.IsEmpty()) {
    KvISharedRes* ws = npc.ws();
    KvArea* area = ws ? ws->area() : nullptr;
    if (KvUnit* unit = area ? area->GetUnit(action.target) : nullptr) return unit->pos();
  }
  return action.to;
}

bool KvNpcActionWalkHandler::Arrived(const KvNpc& npc, KvVec target, float range) {
  // A range of 0 is raised to 0.1, so the squared distance must be below 0.01.
  const float r = std::max(range, kMinRange);
  return target.Subtract(npc.pos()).Len2() < r * r;
}

engine::Routine KvNpcActionWalkHandler::Run(KvUnitActionPtr act) {
  action = act;
  KvNpc* n = npc;
  KvVec lastPos = n->pos();
  float still = 0;
  while (true) {
    const KvVec target = TargetOf(*n, *act);
    if (Arrived(*n, target, act->range)) {
      n->SetState(KvUnitState::Idle);
      co_return;
    }
    // A point off the mesh is never reached; a script waiting on the walk would wait for ever. The
    // agent stopped at the end of a path to it is as near as the mesh lets it come.
    KvNpcActor* walker = KvNpcActor::Of(*n);
    // Each slow poll adds 0.1 s, so about 20 in a row reach the 2 s limit; a single step of 0.02
    // or more sets the count back to 0.
    if (still >= kStuckTime || (walker && walker->AgentAtPathEnd(target))) {
      n->SetState(KvUnitState::Idle);
      co_return;
    }
    // Ordered again at every poll because the target may have moved.
    if (KvNpcActor* actor = KvNpcActor::Of(*n)) actor->WalkTo(target);
    co_await engine::WaitSeconds{kPoll};
    const KvVec now = n->pos();
    still = now.Subtract(lastPos).Len2() < kStuckStep * kStuckStep ? still + kPoll : 0;
    lastPos = now;
  }
}

engine::Routine KvNpcActionStopHandler::Run(KvUnitActionPtr) {
  npc->SetState(KvUnitState::Idle);
  co_return;
}

engine::Routine KvNpcActionWaitHandler::Run(KvUnitActionPtr action) {
  npc->SetState(KvUnitState::Idle);
  // A param1 of 1500 waits 1.5 s; zero or less ends the action without waiting.
  const float seconds = static_cast<float>(action->param1) / 1000.f;
  if (seconds > 0) co_await engine::WaitSeconds{seconds};
}

engine::Routine KvUnitActionJumpHandler::Run(KvUnitActionPtr action) {
  KvNpc* n = npc;
  for (int i = 0; i < action->param1; ++i) {
    n->SetState(KvUnitState::Jump);
    KvNpcActor* actor = KvNpcActor::Of(*n);
    KvUnitActorCore* core = actor ? static_cast<const KvUnitActor*>(actor)->core() : nullptr;
    // Without a body the length is 0, and the jump passes straight back to Idle with no wait.
    const float len = core ? core->GetAnimLen(KvUnitState::Jump) : 0;
    if (len > 0) co_await engine::WaitSeconds{len};
    n->SetState(KvUnitState::Idle);
  }
}

KvNpcActionHandler::KvNpcActionHandler(KvNpc& n) : npc(&n) {
  handlers[KvUnitActionType::Walk] = std::make_unique<KvNpcActionWalkHandler>(n);
  handlers[KvUnitActionType::Stop] = std::make_unique<KvNpcActionStopHandler>(n);
  handlers[KvUnitActionType::Wait] = std::make_unique<KvNpcActionWaitHandler>(n);
  handlers[KvUnitActionType::Jump] = std::make_unique<KvUnitActionJumpHandler>(n);
}

KvNpcActionHandler::~KvNpcActionHandler() = default;

engine::Routine KvNpcActionHandler::PlayAction(KvUnitActionPtr action) {
  if (!action) co_return;
  auto it = handlers.find(action->type);
  if (it == handlers.end()) {
    // Cleared so that later animation events don't go to the handler of an earlier action. Such an
    // action gets neither OnActionStart nor OnActionDone.
    currentHandler = nullptr;
    log::error("no handler for ", EnumName(action->type));
    co_return;
  }
  currentHandler = it->second.get();
  KvNpc* n = npc;
  n->OnActionStart(*action);
  engine::Routine run = currentHandler->Run(action);
  co_await run;
  n->OnActionDone(*action);
}

void KvNpcActionHandler::OnAnimEvent(const std::string& key) {
  if (currentHandler) currentHandler->OnAnimEvent(key);
}

}  // namespace kv
