// Every attack and skill object of the units: run as a routine the caller waits for, told the owner's
// animation events, hits and death.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "model/combat/KvDamage.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

class KvIWpAttack {
public:
  virtual ~KvIWpAttack() = default;
  virtual engine::Routine Run(KvUnitActionPtr action) = 0;
  virtual void OnAnimEvent(const std::string& key) = 0;
  virtual void OnDamage(const KvDamageSet& damageSet) = 0;
  virtual void OnDead() = 0;
};

}  // namespace kv
