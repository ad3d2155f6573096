// One handler of a pet's actions: carries out every action of its type as a routine the pet's actor
// waits for, and hears the body's animation events and the pet's death.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

class KvIPetActionHandler {
public:
  virtual ~KvIPetActionHandler() = default;
  virtual KvUnitActionType type() const = 0;
  virtual engine::Routine Run(KvUnitActionPtr action) = 0;
  virtual void OnAnimEvent(const std::string& key) = 0;
  virtual void OnDead() = 0;
};

}  // namespace kv
