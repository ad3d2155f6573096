// What the enemy model needs of its scene actor and of its behaviour. The presentation and the
// behaviour code implement these; tests use doubles.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "model/combat/KvCc.h"
#include "model/combat/KvDamage.h"
#include "model/enemy/KvIUnitRadar.h"
#include "model/rules/RuleEnums.h"
#include "model/unit/KvUnit.h"
#include "model/unit/KvUnitActorCore.h"

namespace kv {

class KvEnemy;

class KvIEnemyActor {
public:
  virtual ~KvIEnemyActor() = default;
  virtual KvIUnitActorCore* core() = 0;
  // None for an actor without a radar.
  virtual KvIUnitRadar* radar() = 0;
  virtual void OnChangeState(KvUnitState from, KvUnitState to) = 0;
  virtual void OnHit(const KvDamageSet& damageSet) = 0;
  virtual void OnDead() = 0;
  virtual void OnSetPosition(KvVec pos) = 0;
  virtual void OnCcAttached(const KvCc& cc) = 0;
  virtual void OnCcRemoved(const std::vector<KvCc>& removed) = 0;
  virtual void PlayAction(KvUnitActionPtr action) = 0;
  virtual void PlayActions(std::vector<KvUnitActionPtr> actions) = 0;
  virtual void SetFaceSide(KvUnitFaceSide side) = 0;
  virtual KvUnitFaceSide GetFaceSide() const = 0;
  virtual void LookAt(KvVec to) = 0;
};

class KvIEnemyAI {
public:
  virtual ~KvIEnemyAI() = default;
  virtual void Boot(KvEnemy& enemy) = 0;
  virtual void OnTick(const KvTime& time) = 0;
};

// Makes the behaviour of a pattern; none for a pattern it does not know.
using KvEnemyAIMaker = std::function<std::unique_ptr<KvIEnemyAI>(KvEnemyAIPattern)>;

}  // namespace kv
