// The enemy's action dispatcher: one handler per action type (walk, stop, the basic attack and the
// four skill slots), the enemy model told when each action starts and ends, the body's animation
// events passed to the handler of the action started last, and every hit and the death passed to all
// handlers, so an attack can answer a hit or its owner's death while no attack runs.
//
// Made anew each time an actor boots for an enemy; it owns its handlers, and they their attacks.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "behaviour/enemy/action/KvIEnemyActionHandler.h"

namespace kv {

class KvEnemy;

class KvEnemyActionHandler {
public:
  explicit KvEnemyActionHandler(KvEnemy& enemy);
  ~KvEnemyActionHandler();

  // Ends after the handler's routine and the enemy's OnActionDone; at once for a type without one.
  engine::Routine PlayAction(KvUnitActionPtr action);
  void OnAnimEvent(const std::string& key);
  // To every handler, in table order.
  void OnDead();
  void OnDamage(const KvDamageSet& damageSet);

  KvIEnemyActionHandler* Find(KvUnitActionType type) const;

  KvEnemy* enemy = nullptr;
  // In insertion order: Walk, Stop, Attack1, Skill1..Skill4.
  std::vector<std::pair<KvUnitActionType, std::unique_ptr<KvIEnemyActionHandler>>> handlers;
  // Stays on the last action's handler after it ends; a type without a handler clears it.
  KvIEnemyActionHandler* currentHandler = nullptr;
};

}  // namespace kv
