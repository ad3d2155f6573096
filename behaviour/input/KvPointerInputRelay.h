// Hands the input listener's taps and drag starts to village editing (presentation's pointer
// contract). It subscribes when it is made, with the scene, so its receivers are offered a drag
// before the joystick, which subscribes when the hero presenter boots.
#pragma once
#include <utility>
#include <vector>

#include "behaviour/input/KvInputListener.h"
#include "engine/core/GameObject.h"
#include "presentation/village/KvIPointerInput.h"

namespace kv {

class KvPointerInputRelay : public engine::Component, public KvIPointerInput {
public:
  void Bind(KvInputListener* listener);

  void AddTouch(const void* owner, TouchHandler handler) override;
  void AddBeginDrag(const void* owner, DragHandler handler) override;
  void RemoveAll(const void* owner) override;
  bool CaptureDragEvent(DragHandler onDrag, DragHandler onEndDrag) override;

protected:
  void OnDestroy() override;

private:
  static KvPointerDrag From(const DragInfo& d) { return {d.worldPos, d.screenPos, d.anchorWorld, d.anchorScreen}; }

  engine::Weak<KvInputListener> listener_;
  std::vector<std::pair<const void*, TouchHandler>> touches_;
  std::vector<std::pair<const void*, DragHandler>> drags_;
};

// After the hero's touch input is built: a relay on its listener for the village editing modes.
struct WorldSceneParts;
void AddVillageInput(WorldSceneParts& parts);

}  // namespace kv
