// What the object model needs of its scene actor and of its behaviour. The presentation and the
// behaviour code implement the actor; tests use doubles.
#pragma once
#include <functional>
#include <memory>

#include "engine/bt/BehaviorTree.h"
#include "foundation/math/KvVec.h"
#include "model/rules/RuleEnums.h"
#include "model/unit/KvUnit.h"
#include "model/unit/KvUnitActorCore.h"

namespace kv {

class KvObject;

class KvIObjectActor {
public:
  virtual ~KvIObjectActor() = default;
  // None for an actor without a core.
  virtual KvIUnitActorCore* core() = 0;
  virtual void OnChangeState(KvUnitState from, KvUnitState to) = 0;
  virtual void OnDead() = 0;
  virtual void OnSetPosition(KvVec pos) = 0;
  // Passes the touch to the core's decorators unless the object is dead.
  virtual void OnTouch(KvHero& hero) = 0;
  // The actor aims and shows the attack.
  virtual void PlayAction(KvUnitActionPtr action) = 0;
  // Display only, while debugging; the behaviour keeps the tree.
  virtual void AssignDebugBT(const engine::bt::BehaviorTree* tree) = 0;
};

class KvIObjectAI {
public:
  virtual ~KvIObjectAI() = default;
  virtual void Boot(KvObject& obj) = 0;
  virtual void OnTick(const KvTime& time) = 0;
};

}  // namespace kv
