// One handler of the hero's actions: carries out every action of its type as a routine on the hero's
// actor. One object per type serves all its actions; the queue runs one action at a time.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

class KvHeroActor;

class KvIHaHandler {
public:
  virtual ~KvIHaHandler() = default;
  virtual KvUnitActionType type() const = 0;
  virtual engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) = 0;
  // An animation event of the hero's body while this handler's action runs the queue.
  virtual void OnAnimEvent(const std::string& key) {}
};

}  // namespace kv
