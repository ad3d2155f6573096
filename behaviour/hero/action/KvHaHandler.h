// The hero's action dispatcher: one handler per action type, run as a routine, with the hero model
// told when each action starts and ends, and the body's animation events passed to the handler of the
// action the queue runs.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "behaviour/hero/action/KvIHaHandler.h"

namespace kv {

class KvHaHandler {
public:
  KvHaHandler();

  // For the queue's loop.
  engine::Routine PlayAction(KvHeroActor& actor, KvUnitActionPtr action);
  // A lone skill beside the queue: animation events stay with the queue's handler.
  engine::Routine PlaySkillAction(KvHeroActor& actor, KvUnitActionPtr action);
  void OnAnimEvent(const std::string& key);

  KvIHaHandler* Find(KvUnitActionType type) const;

  std::map<KvUnitActionType, std::unique_ptr<KvIHaHandler>> handlers;
  // Stays on the last handler once the queue empties, so a late event still reaches it.
  KvIHaHandler* currentHandler = nullptr;

private:
  engine::Routine Play(KvHeroActor& actor, KvUnitActionPtr action, bool queue);
};

}  // namespace kv
