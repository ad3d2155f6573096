// A unit's own 2D light that flickers in size and position around its template values and follows
// the area light inversely: the darker the area, the stronger the unit's light. The flicker draws from
// the engine's random source, never from the world's seeded generator.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "model/world/WorldService.h"

namespace engine {
class Light2D;
}

namespace kv {

class KvUnitWiggleLight : public GoItem, public WiredObject {
public:
  // Template settings.
  bool sizeWiggle = true;
  bool positionWiggle = true;

  LazyWired<WorldService> worldService{this};
  engine::Light2D* lit = nullptr;
  // Taken once when the component wakes, so a reused light wiggles around its template values.
  float baseSize = 0;
  engine::Vec3 basePos{};
  float baseIntensity = 0;
  engine::RoutineHandle colorRoutine;
  engine::Color lastAreaLightColor{0, 0, 0, 0};

  static constexpr float kCheckSeconds = 0.5f;
  static constexpr float kIntensityEaseSeconds = 0.2f;

protected:
  void Awake() override;
  void OnEnable() override;

private:
  void RefreshIntensity(bool ease);
  static engine::Routine TrackIntensity(engine::Weak<KvUnitWiggleLight> self);
  static engine::Routine WiggleSize(engine::Weak<KvUnitWiggleLight> self);
  static engine::Routine WigglePosition(engine::Weak<KvUnitWiggleLight> self);
  static engine::Routine EaseIntensity(engine::Weak<KvUnitWiggleLight> self, float from, float to);
};

}  // namespace kv
