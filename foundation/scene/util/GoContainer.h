// An empty scene object that relays the engine's per-object callbacks to plain callbacks, and hosts
// routines for owners that are not components themselves (the sound service's fades).
#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace kv {

class GoContainer : public engine::Component {
public:
  using Callback = std::function<void()>;

  // A new empty object with a container; kept across scene loads when asked.
  static GoContainer* New(const std::string& name, bool keepAcrossScenes = false);

  Callback onCreate, onBegin, onShow, onHide, onRemove, onFrame;

protected:
  void Awake() override { Call(onCreate); }
  void Start() override { Call(onBegin); }
  void Update() override { Call(onFrame); }
  void OnEnable() override { Call(onShow); }
  void OnDisable() override { Call(onHide); }
  void OnDestroy() override { Call(onRemove); }

private:
  static void Call(const Callback& c) {
    if (c) c();
  }
};

}  // namespace kv
