// What the hero model needs of the hero's scene actor. The presentation implements it; tests use
// doubles. The actor runs queued actions through its handlers and calls KvHero::OnActionStart and
// OnActionDone around each.
#pragma once
#include <string>
#include <vector>

#include "model/combat/KvCc.h"
#include "model/combat/KvDamage.h"
#include "model/enemy/KvIUnitRadar.h"
#include "model/unit/KvUnit.h"
#include "model/unit/KvUnitAction.h"
#include "model/unit/KvUnitActorCore.h"

namespace kv {

class KvIHeroActor {
public:
  virtual ~KvIHeroActor() = default;
  virtual KvIUnitRadar* radar() = 0;
  virtual KvIUnitActorCore* core() = 0;
  virtual void PlayAction(KvUnitActionPtr action) = 0;
  virtual void PlayActions(std::vector<KvUnitActionPtr> actions) = 0;
  virtual bool HasAction(KvUnitActionType type) const = 0;
  // The text as the hero's monologue.
  virtual void PlaySimpleTalk(const std::string& text) = 0;
  virtual void SetForward(KvVec to) = 0;
  virtual void SetFaceSide(KvUnitFaceSide side) = 0;
  virtual void LookAt(KvVec to) = 0;
  virtual void OnChangeState(KvUnitState from, KvUnitState to) = 0;
  virtual void OnHit(const KvDamageSet& damageSet) = 0;
  virtual void OnDead() = 0;
  virtual void OnBack() = 0;
  virtual void OnSetTarget(KvUnit* unit) = 0;
  virtual void OnSetPosition(KvVec pos) = 0;
  virtual void OnCcRemoved(const std::vector<KvCc>& removed) = 0;
  virtual void OnCcAttached(const KvCc& cc) = 0;
  // The walking speed again from the rule and the stats.
  virtual void Refresh() = 0;
  // The actor's own collider and its body's.
  virtual void TurnCollider(bool on) = 0;
};

}  // namespace kv
