// An NPC's action dispatcher and its four handlers: walk (following a target unit while it moves;
// given up when the NPC stops making way, as on a point off the mesh),
// stop, wait (param1 milliseconds) and jump (param1 times the body's Jump clip). Any other action
// type is logged and ends at once, so the actor's loop goes on with the next action.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Routine.h"
#include "foundation/math/KvVec.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

class KvNpc;

class KvINpcActionHandler {
public:
  virtual ~KvINpcActionHandler() = default;
  virtual engine::Routine Run(KvUnitActionPtr action) = 0;
  virtual void OnAnimEvent(const std::string&) {}
};

class KvNpcActionWalkHandler : public KvINpcActionHandler {
public:
  static constexpr float kPoll = 0.1f;
  static constexpr float kMinRange = 0.1f;
  // Gives up (Idle) after this long moving less than kStuckStep a poll.
  static constexpr float kStuckTime = 2;
  static constexpr float kStuckStep = 0.02f;
  explicit KvNpcActionWalkHandler(KvNpc& npc) : npc(&npc) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  // The target unit's position while the area has it, else the action's own destination.
  static KvVec TargetOf(KvNpc& npc, const KvUnitAction& action);
  static bool Arrived(const KvNpc& npc, KvVec target, float range);
  KvNpc* npc = nullptr;
  KvUnitActionPtr action;
};

class KvNpcActionStopHandler : public KvINpcActionHandler {
public:
  explicit KvNpcActionStopHandler(KvNpc& npc) : npc(&npc) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  KvNpc* npc = nullptr;
};

class KvNpcActionWaitHandler : public KvINpcActionHandler {
public:
  explicit KvNpcActionWaitHandler(KvNpc& npc) : npc(&npc) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  KvNpc* npc = nullptr;
};

class KvUnitActionJumpHandler : public KvINpcActionHandler {
public:
  explicit KvUnitActionJumpHandler(KvNpc& npc) : npc(&npc) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  KvNpc* npc = nullptr;
};

class KvNpcActionHandler {
public:
  explicit KvNpcActionHandler(KvNpc& npc);
  ~KvNpcActionHandler();
  engine::Routine PlayAction(KvUnitActionPtr action);
  void OnAnimEvent(const std::string& key);

  KvNpc* npc = nullptr;
  std::unordered_map<KvUnitActionType, std::unique_ptr<KvINpcActionHandler>> handlers;
  KvINpcActionHandler* currentHandler = nullptr;
};

}  // namespace kv
