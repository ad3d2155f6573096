// What the building model needs of its scene actor. The presentation implements it; tests use doubles.
#pragma once
#include "foundation/math/KvVec.h"
#include "model/unit/KvUnitActorCore.h"

namespace kv {

class KvBuildingWork;

class KvIBuildingActor {
public:
  virtual ~KvIBuildingActor() = default;
  virtual KvIUnitActorCore* core() = 0;
  virtual void OnSetPosition(KvVec pos) = 0;
  // Passed on to the core's decorators.
  virtual void OnWorkStart(KvBuildingWork& work) = 0;
  virtual void OnWorkDone(KvBuildingWork& work) = 0;
};

}  // namespace kv
