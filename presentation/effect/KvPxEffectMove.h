// A pooled effect that travels: from `from` to `to` (local positions) over `duration` seconds of game
// time along its ease, its parts playing from the start, and back to the pool when it arrives.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/pool/GoPooler.h"
#include "presentation/effect/KvPxEffect.h"

namespace kv {

class KvPxEffectMove : public KvPxEffect, public WiredObject {
 public:
  engine::Vec3 from{};
  engine::Vec3 to{};
  float duration = 1;
  EaseType easeType = EaseType::linear;
  LazyWired<GoPooler> goPooler{this};
  std::vector<KvPxEffect*> subEffects;

  void Play() override;

 protected:
  void Awake() override;

 private:
  engine::RoutineHandle moveRoutine_;
};

}  // namespace kv
