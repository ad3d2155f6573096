// One handler of an enemy's actions: carries out every action of its type as a routine the enemy's
// actor waits for, and hears the body's animation events, the enemy's hits and its death.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "model/combat/KvDamage.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

class KvIEnemyActionHandler {
public:
  virtual ~KvIEnemyActionHandler() = default;
  virtual engine::Routine Run(KvUnitActionPtr action) = 0;
  virtual void OnAnimEvent(const std::string& key) = 0;
  virtual void OnDead() = 0;
  virtual void OnDamage(const KvDamageSet& damageSet) = 0;
};

}  // namespace kv
