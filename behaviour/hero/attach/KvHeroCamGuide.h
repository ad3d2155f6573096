// A decorator on the hero's body that leans the camera's focus towards the enemies on screen: every
// second frame the hero's camera focus offset becomes the 0.15 s average of GetCamPos. The farther
// the hero's target, and the nearer any other enemy, the more the view leans (at most 2 units each).
#pragma once
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/util/AverageFilter.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvUnitCoreDecorator.h"

namespace kv {

class KvEventBus;
class KvHero;
class KvUnitRadar;

class KvHeroCamGuide : public KvUnitCoreDecorator, public WiredObject {
public:
  static constexpr float kFilterWindow = 0.15f;
  static constexpr float kMaxLean = 2;
  static constexpr float kTooClose = 0.002f;

  LazyWired<WorldService> worldService{this};
  KvHero* hero = nullptr;
  AverageFilterVector3 filter{kFilterWindow};
  // The main camera's radar: the units on screen.
  KvUnitRadar* radar = nullptr;

  void OnBoot() override;
  engine::Vec3 GetCamPos() const;
  void OnAreaStart() { filter.Clear(); }

protected:
  void OnDisable() override;
  void OnDestroy() override { Unsubscribe(); }

private:
  static engine::Routine UpdatePos(engine::Weak<KvHeroCamGuide> self);
  void Unsubscribe();
  engine::RoutineHandle updateRoutine_;
  KvEventBus* bus_ = nullptr;
};

}  // namespace kv
