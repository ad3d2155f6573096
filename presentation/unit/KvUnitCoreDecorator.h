// A behaviour add-on on a unit body (or one of its children): what makes a chest a chest or a gate a
// gate. The core collects its decorators once and drives these hooks; the base versions do nothing and
// the colour hooks return their argument.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace kv {

class KvUnit;
class KvHero;
class KvObject;
class KvBuilding;
class KvBuildingWork;

class KvUnitCoreDecorator : public engine::Component {
public:
  KvUnit* unit = nullptr;

  // The bound unit as an object or building; null for any other kind.
  KvObject* obj() const;
  KvBuilding* building() const;

  virtual void OnReturn() {}
  virtual void OnBoot() {}
  virtual void OnTouch(KvHero& /*hero*/) {}
  virtual void OnWorkStart(KvBuildingWork& /*work*/) {}
  virtual void OnWorkDone(KvBuildingWork& /*work*/) {}
  virtual engine::Color OnSetColor(engine::Color c) { return c; }
  virtual engine::Color OnSetTint(engine::Color c) { return c; }

  void Boot(KvUnit* u) {
    unit = u;
    OnBoot();
  }
};

}  // namespace kv
