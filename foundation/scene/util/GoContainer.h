// An empty scene object that relays the engine's per-object callbacks to plain callbacks, hosts
// routines for owners that are not components themselves (the sound service's fades), and is the
// entry through which the phone's native code delivers its messages (OnNative).
#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/events/EventBusTopic.h"
#include "foundation/scene/util/NativeMessage.h"

namespace kv {

class GoContainer : public engine::Component {
public:
  using Callback = std::function<void()>;

  // A new empty object with a container; kept across scene loads when asked.
  static GoContainer* New(const std::string& name, bool keepAcrossScenes = false);

  // Reads the JSON text of a NativeMessage and fires onNative with it; bad text is logged and dropped.
  void OnNative(const std::string& message);

  Callback onCreate, onBegin, onShow, onHide, onRemove, onFrame;
  EventBusTopic<NativeMessage> onNative;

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
