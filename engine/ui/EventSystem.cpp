/*
 * Turns each frame's touches into handler calls on game objects. Process keeps one
 * PointerEventData per finger and passes it through Press, then Drag on later frames, then
 * Release, after which the record is erased. Press picks the press and drag targets once, and the
 * later stages work from those stored weak pointers while refreshing what lies under the finger.
 * Selection is shared by all fingers and outlives the individual press.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// With nothing hit the result holds no object, and the handler lookups in Press and Release then
// yield null.
RaycastResult TopHit(const EventSystem& es, Vec2 p) {
  auto hits = es.RaycastAll(p);
  return hits.empty() ? RaycastResult{} : hits.front();
}

}  // namespace

// Drops all state silently: no up, end-drag or deselect events are sent.
void EventSystem::Reset() {
  pointers_.clear();
  activeFinger_ = -1;
  selected_.Reset();
}

const PointerEventData* EventSystem::pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsDragging() const {
  for (auto& [id, p] : pointers_)
    if (p.dragging) return true;
  return false;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  GameObject* old = selected_.Get();
  if (old == go) return;
  // Stored before the handlers run, so they already read the new selection, and a nested call with
  // the same object returns early.
  selected_ = go ? go->WeakSelf() : Weak<GameObject>{};
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, &IDeselectHandler::OnDeselect);
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, &ISelectHandler::OnSelect);
}

void EventSystem::Process() {
  // Touches that vanished without an Ended phase (input reset) drop their state.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool present = false;
    for (auto& t : Input::touches()) present |= t.fingerId == it->first;
    if (!present) {
      // Without this, single-touch mode would go on waiting for a finger that is gone and ignore
      // the others.
      if (activeFinger_ == it->first) activeFinger_ = -1;
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
  auto touches = Input::touches();
  for (const Touch& t : touches) {
    // If finger 1 lands while finger 0 is followed, its Began is skipped here and no record is
    // made. After finger 0 lifts, finger 1 stays ignored until it goes down again.
    if (!multiTouch && activeFinger_ >= 0 && t.fingerId != activeFinger_) continue;
    if (t.phase == TouchPhase::Began) {
      if (!multiTouch) activeFinger_ = t.fingerId;
      PointerEventData& e = pointers_[t.fingerId];
      e = PointerEventData{};
      e.pointerId = t.fingerId;
      e.position = t.position;
      Press(e);
      continue;
    }
    auto it = pointers_.find(t.fingerId);
    if (it == pointers_.end()) continue;  // went down while another finger was followed
    PointerEventData& e = it->second;
    e.position = t.position;
    e.delta = t.deltaPosition;
    e.used = false;
    // Runs on the ending frame too, so the last movement reaches the drag target before Release.
    Drag(e);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(e);
      pointers_.erase(it);
      if (activeFinger_ == t.fingerId) activeFinger_ = -1;
    }
  }
}

void EventSystem::Press(PointerEventData& e) {
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pointerCurrentRaycast = TopHit(*this, e.position);
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  GameObject* over = e.pointerCurrentRaycast.gameObject.Get();

  // A press elsewhere ends the current selection (an input field loses focus).
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, &IPointerDownHandler::OnPointerDown, e);
  // An object that handles clicks but not presses can still be clicked. If a child takes the press
  // and only its parent handles clicks, pointerPress is the child and Release finds no match, so
  // no click is sent.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  e.pressTime = Time::unscaledTime();
  e.pointerPress = pressed ? pressed->WeakSelf() : Weak<GameObject>{};
  e.rawPointerPress = over ? over->WeakSelf() : Weak<GameObject>{};
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  e.pointerDrag = drag ? drag->WeakSelf() : Weak<GameObject>{};
  if (drag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler, PointerEventData&>(
        drag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, e);
}

void EventSystem::Drag(PointerEventData& e) {
  // Handlers read what lies under the pointer now (a drag's world position follows the finger).
  if (e.IsPointerMoving()) e.pointerCurrentRaycast = TopHit(*this, e.position);
  GameObject* drag = e.pointerDrag.Get();
  if (!e.IsPointerMoving() || !drag) return;
  if (!e.dragging) {
    // With several fingers followed, an object already dragged by one is not dragged by another.
    for (auto& [id, other] : pointers_)
      if (&other != &e && other.dragging && other.pointerDrag.Get() == drag) return;
    float threshold = static_cast<float>(pixelDragThreshold);
    // Distance is measured from the press point, so slow movement adds up over frames. With a
    // threshold of 10, moving by (6, 8) gives 36 + 64 = 100 and starts the drag; (6, 7) gives 85
    // and does not.
    if (!e.useDragThreshold || (e.pressPosition - e.position).SqrLength() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler, PointerEventData&>(drag, &IBeginDragHandler::OnBeginDrag, e);
      // Set after OnBeginDrag, so that handler still sees dragging as false; the first OnDrag
      // follows in the same call.
      e.dragging = true;
    }
  }
  if (!e.dragging) return;
  // Clearing pointerPress keeps Release from sending a second OnPointerUp. An object that is both
  // press and drag target skips this branch and stays eligible for a click.
  if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler, PointerEventData&>(press, &IPointerUpHandler::OnPointerUp, e);
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
  } else if (!press) {
    e.eligibleForClick = false;
  }
  if (GameObject* d = e.pointerDrag.Get())
    ExecuteEvents::Execute<IDragHandler, PointerEventData&>(d, &IDragHandler::OnDrag, e);
}

void EventSystem::Release(PointerEventData& e) {
  e.pointerCurrentRaycast = TopHit(*this, e.position);
  GameObject* press = e.pointerPress.Get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler, PointerEventData&>(press, &IPointerUpHandler::OnPointerUp, e);
  GameObject* over = e.pointerCurrentRaycast.gameObject.Get();
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Read again because the OnPointerUp handlers may have changed or destroyed the pressed object.
  press = e.pointerPress.Get();
  if (press && press == clickHandler && e.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler, PointerEventData&>(press, &IPointerClickHandler::OnPointerClick, e);
  // The dragging flag is still set during OnPointerClick, so a click handler can tell that a drag
  // ran.
  if (GameObject* d = e.pointerDrag.Get(); d && e.dragging)
    ExecuteEvents::Execute<IEndDragHandler, PointerEventData&>(d, &IEndDragHandler::OnEndDrag, e);
  e.eligibleForClick = false;
  e.pointerPress.Reset();
  e.rawPointerPress.Reset();
  e.dragging = false;
  e.pointerDrag.Reset();
}

}  // namespace engine
