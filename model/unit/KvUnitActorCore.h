// What the model needs of the scene object that shows a unit (its actor core). The presentation
// implements it; tests use doubles.
#pragma once
#include "engine/core/Math.h"

namespace kv {

class KvHero;
class KvBuildingWork;

class KvIUnitActorCore {
public:
  virtual ~KvIUnitActorCore() = default;
  // World positions of the core's anchors: the talk box, and where others stand to use the unit.
  virtual engine::Vec3 balloonAnchorPosition() const = 0;
  virtual engine::Vec3 gateAnchorPosition() const = 0;
  // Passed to every decorator of the core, in order.
  virtual void OnTouch(KvHero& hero) = 0;
  virtual void OnWorkStart(KvBuildingWork& work) = 0;
  virtual void OnWorkDone(KvBuildingWork& work) = 0;
};

}  // namespace kv
