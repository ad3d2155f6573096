// What the pet model needs of its scene actor and of its behaviour. The presentation and the
// behaviour code implement these; tests use doubles.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "model/combat/KvCc.h"
#include "model/combat/KvDamage.h"
#include "model/enemy/KvIUnitRadar.h"
#include "model/unit/KvUnit.h"
#include "model/unit/KvUnitActorCore.h"

namespace engine {
class GameObject;
}

namespace kv {

class KvPet;

class KvIPetActor {
public:
  virtual ~KvIPetActor() = default;
  virtual KvIUnitActorCore* core() = 0;
  // None for an actor without a radar.
  virtual KvIUnitRadar* radar() = 0;
  // The scene object that carries the behaviour tree.
  virtual engine::GameObject* body() = 0;
  virtual void OnChangeState(KvUnitState from, KvUnitState to) = 0;
  virtual void OnHit(const KvDamageSet& damageSet) = 0;
  virtual void OnDead() = 0;
  virtual void OnSetPosition(KvVec pos) = 0;
  virtual void OnCcAttached(const KvCc& cc) = 0;
  virtual void OnCcRemoved(const std::vector<KvCc>& removed) = 0;
  virtual void PlayAction(KvUnitActionPtr action) = 0;
  virtual void PlayActions(std::vector<KvUnitActionPtr> actions) = 0;
  // Stops the running action and forgets the queued ones.
  virtual void StopAction() = 0;
  virtual void SetFaceSide(KvUnitFaceSide side) = 0;
  virtual void LookAt(KvVec to) = 0;
};

// The behaviour that keeps a pet near the hero, walks it to its target and asks for attacks.
class KvIPetAI {
public:
  virtual ~KvIPetAI() = default;
  // Builds the behaviour for the pet (its actor is bound).
  virtual void Boot(KvPet& pet) = 0;
  // One world tick of the behaviour tree.
  virtual void OnTick(const KvTime& time) = 0;
};

// Makes a new behaviour with the given harness length (how far the pet may stray from the hero).
using KvPetAIMaker = std::function<std::unique_ptr<KvIPetAI>(float harnessLength)>;

}  // namespace kv
