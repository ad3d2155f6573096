// What the resource model needs of its scene actor. The presentation implements it; tests use
// doubles. Resources have no behaviour.
#pragma once
#include "foundation/math/KvVec.h"
#include "model/combat/KvDamage.h"
#include "model/unit/KvUnitActorCore.h"
#include "model/unit/KvUnitState.h"

namespace kv {

class KvIResourceActor {
public:
  virtual ~KvIResourceActor() = default;
  virtual KvIUnitActorCore* core() = 0;
  virtual void OnChangeState(KvUnitState from, KvUnitState to) = 0;
  virtual void OnHit(const KvDamageSet& damageSet) = 0;
  virtual void OnDead() = 0;
  virtual void OnSetPosition(KvVec pos) = 0;
};

}  // namespace kv
