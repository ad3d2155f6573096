// The base of the HUD's widgets: keeps the world it was booted with and, when the scene goes, drops the
// handlers it added to that world's bus (the world outlives the scene, its handlers must not).
#pragma once
#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"

namespace kv {

class World;
class KvEventBus;

class KvuWorldWidget : public engine::Component, public WiredObject {
public:
  World* world = nullptr;

protected:
  // Keeps the world (dropping its handlers on the one before, or on the same one booted again) and
  // injects the widget's services.
  KvEventBus& BindWorld(World& w);
  void OnDestroy() override;
};

}  // namespace kv
