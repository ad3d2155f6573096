// A pooled effect that gives itself back after lifeTime seconds of game time. The timer runs on the
// scene's routine host (else on the effect itself), and a return before it fires stops it, so the
// effect is never returned twice. Subclasses that override OnGoingIntoPool call this one.
#pragma once
#include "engine/core/Routine.h"
#include "foundation/scene/pool/GoItem.h"

namespace kv {

class GoEffect : public GoItem {
public:
  virtual void Play();
  virtual void OnPlay() {}
  void OnGoingIntoPool() override;

  float lifeTime = 3;
  engine::RoutineHandle deadRoutine;

private:
  bool onHost_ = false;
};

}  // namespace kv
