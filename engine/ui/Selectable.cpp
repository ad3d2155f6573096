/*
 * Implements controls that react to the pointer: a tinted base, a button, a toggle with optional
 * groups, and a slider. Pointer handlers check IsInteractable before they act on a press, click or
 * drag. Toggle and Slider funnel changes through their Set methods, which correct the value,
 * refresh the visuals and raise the event only for a real change. A group and its toggles call
 * each other, so the order of steps in Toggle::Set matters.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

// ---- Selectable

void Selectable::Awake() {
  if (!targetGraphic)
    if (auto* g = GetComponent<Graphic>()) targetGraphic = g->WeakSelf<Graphic>();
}

// Climbs from this object to the root, and one enabled non-interactable group is enough to refuse.
// All groups on an object are checked before ignoreParentGroups ends the climb.
bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      stop |= g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  EventSystem::current().SetSelectedGameObject(&gameObject());
  ApplyTint();
}

// Has no interactable check, so a control disabled while held still loses its pressed state.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g || !tintTransition) return;
  g->tint = !IsInteractable() ? colors.disabled : pressed_ ? colors.pressed : colors.normal;
}

// ---- Button

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---- Toggle

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

// Walks a copy, because switching a toggle off may lead to changes in the list.
void ToggleGroup::NotifyToggleOn(Toggle* on) {
  for (Toggle* t : std::vector<Toggle*>(toggles_))
    if (t != on && t->isOn()) t->setIsOn(false);
}

// Leaves the old group before joining the new one; null just leaves. Joining while on switches the
// new group's other toggles off.
void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group ? group->WeakSelf<ToggleGroup>() : Weak<ToggleGroup>{};
  if (group) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

// The group holds plain pointers, so a destroyed toggle has to be removed from it.
void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.Get();
  bool was = isOn_;
  // Stored before the group is consulted. Switching off the last lit toggle finds none on and is
  // reverted, with no event. When B goes on, A sees B already lit and may go off.
  isOn_ = on;
  // A group without switch-off keeps one toggle on.
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff && !g->AnyTogglesOn()) isOn_ = true;
  if (isOn_ && !was && g) g->NotifyToggleOn(this);
  ShowGraphic();
  if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* gr = graphic.Get()) gr->setEnabled(isOn_);
}

// ---- Slider

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float v) { setValue(minValue + (maxValue - minValue) * v); }

void Slider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) {
    // Refreshed even for an equal value, since the range or direction may have changed.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  if (RectTransform* f = fillRect.Get()) {
    Vec2 mn = f->anchorMin, mx = f->anchorMax;
    float& lo = axis == 0 ? mn.x : mn.y;
    float& hi = axis == 0 ? mx.x : mx.y;
    if (reverse) lo = 1 - n, hi = 1;
    else lo = 0, hi = n;
    f->anchorMin = mn;
    f->anchorMax = mx;
  }
  if (RectTransform* h = handleRect.Get()) {
    Vec2 mn = h->anchorMin, mx = h->anchorMax;
    float pos = reverse ? 1 - n : n;
    (axis == 0 ? mn.x : mn.y) = pos;
    (axis == 0 ? mx.x : mx.y) = pos;
    h->anchorMin = mn;
    h->anchorMax = mx;
  }
}

void Slider::FromPointer(Vec2 screen) {
  // The track is the parent of the handle (or of the fill), else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.Get()) track = h->parentRect();
  if (!track)
    if (RectTransform* f = fillRect.Get()) track = f->parentRect();
  if (!track) track = RectOf(*this);
  if (!track || !track->laidOut()) return;
  Vec2 p = track->ScreenToLocal(screen);
  Rect r = track->laidRect();
  bool horizontalAxis = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float n = horizontalAxis ? (r.width > 0 ? (p.x - r.x) / r.width : 0) : (r.height > 0 ? (p.y - r.y) / r.height : 0);
  // A pointer beyond the track holds the nearest end. On a track from -100 to 100, a local x of 50
  // gives 0.75, or 0.25 from right to left.
  n = std::clamp(n, 0.f, 1.f);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  setNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FromPointer(e.position);
}

// Picks up range and direction fields written directly, without a call to Set.
void Slider::LateUpdate() {
  UpdateVisuals();
  Selectable::LateUpdate();
}

}  // namespace engine
