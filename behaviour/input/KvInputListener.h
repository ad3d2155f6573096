// Republishes the pointer events of a screen-covering panel to the game. Taps go to every subscriber
// of onTouch, in subscription order; a drag is offered to the subscribers of onBeginDrag, and the
// first that calls CaptureDragEvent receives its moves and its end, alone. While a captor is held
// clicks are dropped: the click the engine sends when a captured drag lifts is not a tap.
//
// World positions map the pointer through worldCamera; without a camera they are (0, 0, 0).
#pragma once
#include <memory>

#include "behaviour/input/DragInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "foundation/events/EventBusTopic.h"

namespace engine {
class Camera;
}

namespace kv {

class KvInputListener : public engine::Component {
public:
  // The dispatcher on the same panel; the one on this object when left unset.
  engine::EventTrigger* eventTrigger = nullptr;
  engine::Camera* worldCamera = nullptr;
  EventBusTopic<engine::Vec3, engine::Vec3> onTouch;
  EventBusTopic<DragInfo> onBeginDrag;
  std::unique_ptr<DragHandler> dragHandler;
  DragInfo dragInfo;

  // Takes the current drag when nobody holds it yet; false (and nothing changed) otherwise.
  bool CaptureDragEvent(std::function<void(const DragInfo&)> onDrag, std::function<void(const DragInfo&)> onEndDrag);
  bool hasCaptor() const { return dragHandler != nullptr; }

  void OnPointerClick(engine::PointerEventData& e);
  // A synthetic tap at the given positions, dropped like a click while a captor is held.
  void FireTouchInfo(engine::Vec3 worldPos, engine::Vec3 screenPos);
  void OnBeginDrag(engine::PointerEventData& e);
  void OnDrag(engine::PointerEventData& e);
  void OnEndDrag(engine::PointerEventData& e);

  engine::Vec3 WorldPoint(engine::Vec2 screen) const;

protected:
  void Start() override;

private:
  void Track(const engine::PointerEventData& e);
};

}  // namespace kv
