// A queued request to a unit, made by whoever queues it (hero presenter, attack cores, behaviour
// trees, unit decorators, scripts) and read by the unit's action handler. All fields start at zero,
// false or none. Shared (KvUnitActionPtr) by the queue, its handler and its callbacks.
#pragma once
#include <functional>
#include <memory>

#include "foundation/math/KvVec.h"
#include "model/rules/RuleEnums.h"
#include "model/skill/KvSkillKey.h"
#include "model/unit/KvUnit.h"
#include "model/unit/KvUnitState.h"
#include "model/unit/KvUnitType.h"

namespace kv {

struct KvUnitAction {
  KvUnitActionType type = KvUnitActionType::Walk;
  // The skill of a Skill1..Skill4 action.
  KvSkillKey skill;
  // While it runs, a new list of actions for the same unit is refused.
  bool irrevocable = false;
  // The unit acted upon (attack, talk, walk to a unit).
  KvUnitKey target;
  // Destination of a walk.
  KvVec to;
  // How close a walk must come; 0 ends the hero's walk exactly on the point.
  float range = 0;
  // Rule code of the weapon item used, 0 for none.
  int weapon = 0;
  KvItemType weaponType = KvItemType::None;
  // Their meaning belongs to the type's handler; for EnterArea param1 is the destination's area code.
  int param1 = 0;
  int param2 = 0;
  std::function<void()> onStart;
  std::function<void()> onDone;
};

}  // namespace kv
