// The action queue every unit actor template runs: a list of actions, index 0 the running one, that
// one loop hands one at a time to the actor's dispatcher. A new list or a stop supersedes the loop;
// a loop that was inside a callback or an action then ends without touching the queue that replaced
// it. The actor mixes it in beside its component base and keeps its own guards on what it accepts.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/events/EventBusTopic.h"
#include "model/unit/KvUnit.h"

namespace kv {

class ActorActionQueue {
public:
  struct Options {
    // Each action's onStart runs before the dispatcher gets it.
    bool runOnStart = true;
    // A null action is passed over; otherwise the queue takes every action as present.
    bool skipNull = false;
  };

  // Index 0 is the running action.
  std::vector<KvUnitActionPtr> actions;
  KvUnitActionPtr currentAction;
  engine::RoutineHandle actionRoutine;
  // Raised around each action.
  EventBusTopic<const KvUnitAction*> onActionStart, onActionDone;

  ActorActionQueue(const ActorActionQueue&) = delete;
  ActorActionQueue& operator=(const ActorActionQueue&) = delete;

protected:
  // host: the component this queue is part of, which runs the loop.
  ActorActionQueue(engine::Component& host, Options options) : host_(host), options_(options) {}
  virtual ~ActorActionQueue() = default;

  // Drops the running loop (the hook hears of a running action) and runs list instead.
  void ReplaceQueue(std::vector<KvUnitActionPtr> list);
  // Runs the queue as it stands, for an actor that fills it itself after StopQueue.
  void StartQueue();
  // Ends the loop and empties the queue; the action that was running comes back.
  KvUnitActionPtr StopQueue();

  // Asked before each action: false ends the loop with no action running.
  virtual bool QueueMayRun() const { return true; }
  // Asked at every step, as the loop's own serial is: false ends the loop where it stands.
  virtual bool QueueHeld() const { return true; }
  // ReplaceQueue is about to drop this running action.
  virtual void OnActionReplaced(const KvUnitAction&) {}
  // The dispatcher: the routine that plays one action.
  virtual engine::Routine PlayQueued(const KvUnitActionPtr& action) = 0;

private:
  static engine::Routine Loop(engine::Weak<ActorActionQueue> self, int serial);

  engine::Component& host_;
  const Options options_;
  // Tells a loop stopped from inside one of its own callbacks that the queue is no longer its own.
  int loopSerial_ = 0;
};

}  // namespace kv
