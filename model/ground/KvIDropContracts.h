// What ground loot needs of its neighbours: the actor that shows it (the presentation implements
// it) and the killed enemy an item may drop from (the enemy model implements it).
#pragma once
#include "foundation/math/KvVec.h"
#include "model/context/KvWorldTypes.h"
#include "model/rules/RuleUnitRows.h"

namespace kv {

class KvIDropActor {
public:
  virtual ~KvIDropActor() = default;
  // Picked up: the actor ends its show.
  virtual void OnDead() = 0;
  virtual void OnSetPosition(KvVec pos) = 0;
};

class KvIDropEnemy {
public:
  virtual ~KvIDropEnemy() = default;
  virtual int level() const = 0;
  virtual const RuleEnemy& enemyRule() const = 0;
  // The mode of the enemy's world.
  virtual KvGameMode worldMode() const = 0;
};

}  // namespace kv
