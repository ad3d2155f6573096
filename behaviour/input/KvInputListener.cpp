/*
 * Turns the trigger's pointer events into taps and drags. A drag passes through OnBeginDrag,
 * OnDrag and OnEndDrag, which share one dragInfo; a subscriber of onBeginDrag can claim it through
 * CaptureDragEvent. While a handler is held, it alone receives the moves and the end, and taps are
 * dropped.
 */
#include "behaviour/input/KvInputListener.h"

#include "engine/render/Camera.h"

namespace kv {

using engine::EventTrigger;
using engine::PointerEventData;

void KvInputListener::Start() {
  if (!eventTrigger) eventTrigger = GetComponent<EventTrigger>();
  if (!eventTrigger) eventTrigger = gameObject().AddComponent<EventTrigger>();
  // The trigger may outlive this component on the same object.
  auto forward = [self = WeakSelf<KvInputListener>()](void (KvInputListener::*fn)(PointerEventData&)) {
    return [self, fn](PointerEventData& e) {
      if (KvInputListener* l = self.Get()) (l->*fn)(e);
    };
  };
  eventTrigger->Add(EventTrigger::Type::PointerClick, forward(&KvInputListener::OnPointerClick));
  eventTrigger->Add(EventTrigger::Type::BeginDrag, forward(&KvInputListener::OnBeginDrag));
  eventTrigger->Add(EventTrigger::Type::Drag, forward(&KvInputListener::OnDrag));
  eventTrigger->Add(EventTrigger::Type::EndDrag, forward(&KvInputListener::OnEndDrag));
}

bool KvInputListener::CaptureDragEvent(std::function<void(const DragInfo&)> onDrag,
                                       std::function<void(const DragInfo&)> onEndDrag) {
  // The first captor wins: later calls get false until OnEndDrag releases the handler, so callers
  // must check the result.
  if (dragHandler) return false;
  dragHandler = std::make_unique<DragHandler>(DragHandler{std::move(onDrag), std::move(onEndDrag)});
  return true;
}

engine::Vec3 KvInputListener::WorldPoint(engine::Vec2 screen) const {
  return worldCamera ? worldCamera->ScreenToWorldPoint(screen) : engine::Vec3{};
}

void KvInputListener::OnPointerClick(PointerEventData& e) {
  // The raw pointer position is the fallback for a click without a valid raycast.
  const engine::Vec2 screen = e.pointerCurrentRaycast.isValid() ? e.pointerCurrentRaycast.screenPosition : e.position;
  FireTouchInfo(WorldPoint(screen), {screen.x, screen.y, 0});
}

void KvInputListener::FireTouchInfo(engine::Vec3 worldPos, engine::Vec3 screenPos) {
  if (dragHandler || onTouch.size() == 0) return;
  onTouch.Fire(worldPos, screenPos);
}

void KvInputListener::Track(const PointerEventData& e) {
  dragInfo.screenPos = e.position;
  dragInfo.worldPos = WorldPoint(e.position);
}

void KvInputListener::OnBeginDrag(PointerEventData& e) {
  // The reset drops the last drag's values, and the anchors are copied after Track, so they start
  // equal to the current position. Later only the current one moves: from (100, 50) to (130, 90)
  // the screen offset is (30, 40).
  dragInfo = DragInfo{};
  Track(e);
  dragInfo.anchorWorld = dragInfo.worldPos;
  dragInfo.anchorScreen = dragInfo.screenPos;
  // Fired last, so subscribers see complete anchors; a handler captured here gets its first onDrag
  // with the next drag event.
  onBeginDrag.Fire(dragInfo);
}

void KvInputListener::OnDrag(PointerEventData& e) {
  Track(e);
  if (dragHandler && dragHandler->onDrag) dragHandler->onDrag(dragInfo);
}

void KvInputListener::OnEndDrag(PointerEventData& e) {
  Track(e);
  if (dragHandler && dragHandler->onEndDrag) {
    // Called from a copy: the callback may touch the captor while it runs.
    auto ending = dragHandler->onEndDrag;
    ending(dragInfo);
  }
  // Released only after the callback, so a capture attempted from inside it returns false.
  dragHandler.reset();
}

}  // namespace kv
