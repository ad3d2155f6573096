/*
 * Gives objects of the Interval pattern a behaviour tree that waits, then tries to attack through
 * the object's attack core.
 */
#include "model/object/KvObjectAI.h"

#include "foundation/math/KvTime.h"
#include "model/object/KvObject.h"

namespace kv {

using engine::bt::Status;

void KvObjectAIInterval::Boot(KvObject& o) {
  obj = &o;
  // A selector moves on to its next child only when the one before it fails. A finished wait
  // succeeds, so it is turned into a failure to let the attack have its turn.
  tree = engine::bt::Builder()
             .Selector("selector")
             .ReturnFailure("return failure")
             .Wait("wait", kWait)
             .End()
             .Do("Attack", [this] { return Attack(); })
             .End()
             .Build();
  if (obj->actor) obj->actor->AssignDebugBT(&tree);
}

void KvObjectAIInterval::OnTick(const KvTime& time) {
  if (tree) tree.Tick(time.timestamp());
}

Status KvObjectAIInterval::Attack() {
  // The attack still shown keeps the node running, so the wait does not restart under it.
  if (obj->state() == KvUnitState::Attack1) return Status::Running;
  // A try during the cool-down fails and the waiting starts over; the attack core, not the wait,
  // sets the real interval.
  return obj->FireAttack(KvUnitActionType::Attack1) ? Status::Success : Status::Failure;
}

std::unique_ptr<KvIObjectAI> KvObjectAIFactory::GetAI(KvObjectAIPattern pattern) {
  if (pattern == KvObjectAIPattern::Interval) return std::make_unique<KvObjectAIInterval>();
  return nullptr;
}

}  // namespace kv
