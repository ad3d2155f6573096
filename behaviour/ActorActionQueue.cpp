/*
 * Loop plays the front action through PlayQueued and erases it only once it is done, so index 0
 * stays the running one. ReplaceQueue and StopQueue both stop the routine and raise loopSerial_.
 * The serial matters when they are called from inside the loop's own callback: the loop notices at
 * its next check and ends.
 */
#include "behaviour/ActorActionQueue.h"

#include <utility>

#include "model/unit/KvUnitAction.h"

namespace kv {

void ActorActionQueue::ReplaceQueue(std::vector<KvUnitActionPtr> list) {
  actionRoutine.Stop();
  // The hook still sees the old list and currentAction, which are replaced just after it.
  if (currentAction) OnActionReplaced(*currentAction);
  currentAction = nullptr;
  actions = std::move(list);
  ++loopSerial_;
  StartQueue();
}

void ActorActionQueue::StartQueue() {
  actionRoutine = host_.StartRoutine(Loop(host_.WeakSelf<ActorActionQueue>(), loopSerial_));
}

KvUnitActionPtr ActorActionQueue::StopQueue() {
  actionRoutine.Stop();
  actionRoutine = {};
  ++loopSerial_;
  KvUnitActionPtr stopped = std::move(currentAction);
  currentAction = nullptr;
  actions.clear();
  return stopped;
}

engine::Routine ActorActionQueue::Loop(engine::Weak<ActorActionQueue> self, int serial) {
  // Gives null once the actor is gone, the serial has moved on or QueueHeld refuses. It is asked
  // again after callbacks and waits, since they can change all three.
  auto owns = [&self, serial] {
    ActorActionQueue* q = self.Get();
    return q && q->loopSerial_ == serial && q->QueueHeld() ? q : nullptr;
  };
  while (true) {
    ActorActionQueue* q = owns();
    if (!q) co_return;
    if (q->actions.empty() || !q->QueueMayRun()) {
      q->currentAction = nullptr;
      co_return;
    }
    KvUnitActionPtr action = q->actions.front();
    q->currentAction = action;
    if (!action && q->options_.skipNull) {
      q->actions.erase(q->actions.begin());
      continue;
    }
    if (q->options_.runOnStart && action->onStart) action->onStart();
    if (!(q = owns())) co_return;
    q->onActionStart.Fire(action.get());
    if (!(q = owns())) co_return;
    engine::Routine play = q->PlayQueued(action);
    co_await play;
    if (!(q = owns())) co_return;
    q->onActionDone.Fire(action.get());
    if (action->onDone) action->onDone();
    if (!(q = owns())) co_return;
    if (!q->actions.empty()) q->actions.erase(q->actions.begin());
  }
}

}  // namespace kv
