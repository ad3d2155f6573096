// What the NPC model needs of its scene actor and of its behaviour. The presentation and the
// behaviour code implement these; tests use doubles.
#pragma once
#include <vector>

#include "foundation/math/KvVec.h"
#include "model/unit/KvUnit.h"
#include "model/unit/KvUnitActorCore.h"

namespace kv {

class KvNpc;

class KvINpcActor {
public:
  virtual ~KvINpcActor() = default;
  virtual KvIUnitActorCore* core() = 0;
  virtual void OnChangeState(KvUnitState from, KvUnitState to) = 0;
  // Plays the death and goes back to the pool; the model stays as it is.
  virtual void OnDead() = 0;
  virtual void OnSetPosition(KvVec pos) = 0;
  virtual void PlayAction(KvUnitActionPtr action) = 0;
  virtual void PlayActions(std::vector<KvUnitActionPtr> actions) = 0;
  virtual void SetFaceSide(KvUnitFaceSide side) = 0;
  virtual void LookAt(KvVec to) = 0;
  // The NPC's quest or its satisfaction changed: redraw the quest marker.
  virtual void OnQuestUpdate() = 0;
};

class KvINpcAI {
public:
  virtual ~KvINpcAI() = default;
  virtual void Boot(KvNpc& npc) = 0;
  virtual void OnTick(const KvTime& time) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

}  // namespace kv
