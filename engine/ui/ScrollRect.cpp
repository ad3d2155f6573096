/*
 * Moves a content rectangle under a view by writing its anchoredPosition, from drags, from inertia
 * and from normalised positions. UpdateBounds measures both rectangles in the view's local space,
 * and CalculateOffset turns those bounds into the correction that brings the content back to its
 * limits. Drag handlers set the position directly, while LateUpdate estimates the velocity during
 * a drag and, once it ends, coasts or springs back. Bounds must be refreshed after each move,
 * since the later steps read the cached values.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& Ref(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(Rect r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(Rect r, int axis) { return axis == 0 ? r.width : r.height; }

// Softens an overshoot so that it approaches viewSize but never reaches it. An overshoot of 100 in
// a view of 200 gives (1 - 1/1.275) * 200, about 43, with the sign of the input.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

}  // namespace

// Uses a polynomial in place of exp(-x), which keeps the step stable for large dt. From 0 towards
// 100 at rest, with smoothTime 0.1 and dt 0.05, x is 1, ex about 0.368, and the result about 26
// with velocity about 737. A dt of zero or less changes nothing, which also avoids the division
// below.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float ex = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * ex;
  float out = target + (change + temp) * ex;
  // True when the step has reached or passed the target; it then lands exactly there with zero
  // velocity, so the spring doesn't oscillate.
  if ((originalTo - current > 0) == (out > originalTo)) {
    out = originalTo;
    velocity = (out - originalTo) / dt;
  }
  return out;
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return RectOf(*this);
}

// Refreshes both cached rectangles. With no content the content bounds are empty.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  viewBounds_ = view ? view->rect() : Rect{};
  if (!c || !view) {
    contentBounds_ = {};
    return;
  }
  Rect cr = c->rect();
  Vec3 s = c->transform().localScale();
  if (c->parentRect() == view) {
    // Live, so a position written this frame counts before the next layout pass.
    Vec2 p = c->PivotInParent();
    // A negative scale swaps the two edges, hence the min and fabs below.
    float x0 = p.x + cr.x * s.x, x1 = p.x + (cr.x + cr.width) * s.x;
    float y0 = p.y + cr.y * s.y, y1 = p.y + (cr.y + cr.height) * s.y;
    contentBounds_ = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  } else {
    // With another parent the only common space is the screen, so this path uses the mappings of
    // the last layout pass.
    Affine2 m = view->localToScreen().Inverse() * c->localToScreen();
    Vec2 a = m.Apply({cr.x, cr.y}), b = m.Apply({cr.x + cr.width, cr.y + cr.height});
    contentBounds_ = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  // Content smaller than the view behaves as if it were the view's size, placed by its pivot.
  Vec2 pivot = c->pivot;
  // Content 100 high in a view of 300 with pivot.y 1 has an excess of 200; its centre moves down
  // by 100 and its height becomes 300, so the top edge stays and the added space lies below. The
  // content is then never smaller than the view, which the limit checks rely on.
  for (int axis = 0; axis < 2; ++axis) {
    float excess = Size(viewBounds_, axis) - Size(contentBounds_, axis);
    if (excess > 0) {
      float center = Min(contentBounds_, axis) + Size(contentBounds_, axis) / 2 - excess * (Get(pivot, axis) - 0.5f);
      float size = Size(viewBounds_, axis);
      if (axis == 0) contentBounds_.x = center - size / 2, contentBounds_.width = size;
      else contentBounds_.y = center - size / 2, contentBounds_.height = size;
    }
  }
}

// Returns the correction needed if the content moved by delta from its cached bounds. With a view
// of 0..200 and content of 0..500, a delta.x of 30 opens a gap at the left and gives -30. The
// 0.001 tolerance keeps rounding noise from counting as a violation.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  if (horizontal) {
    float mn = contentBounds_.x + delta.x, mx = contentBounds_.x + contentBounds_.width + delta.x;
    float maxOffset = viewBounds_.x + viewBounds_.width - mx;
    float minOffset = viewBounds_.x - mn;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    float mn = contentBounds_.y + delta.y, mx = contentBounds_.y + contentBounds_.height + delta.y;
    float maxOffset = viewBounds_.y + viewBounds_.height - mx;
    float minOffset = viewBounds_.y - mn;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

// An axis that is switched off keeps its current coordinate, whatever the caller passes.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (position != c->anchoredPosition) {
    c->anchoredPosition = position;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!isActiveAndEnabled() || !content || !view) return;
  UpdateBounds();
  // Measured in the view's space, because the content itself moves under the pointer.
  pointerStartLocal_ = view->ScreenToLocal(e.position);
  contentStartPosition_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  if (!dragging_ || !isActiveAndEnabled() || !c || !view) return;
  Vec2 local = view->ScreenToLocal(e.position);
  UpdateBounds();
  // Always computed from the start of the drag, so softening and clamping don't accumulate from
  // event to event.
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(position - c->anchoredPosition);
  // Puts the content at its limit; for an elastic one, a softened part of the overshoot is then
  // given back. Dragged 100 too far in a view of 200, it shows about 43 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

// Velocity is kept, so LateUpdate can coast from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity != Vec2{}) && dt > 0) {
    Vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      // The spring replaces inertia on an axis that is out of limits, and works even with inertia
      // off.
      if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
        float speed = Get(velocity, axis);
        float now = Get(c->anchoredPosition, axis);
        Ref(position, axis) = SmoothDamp(now, now + Get(offset, axis), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        Ref(velocity, axis) = speed;
      } else if (inertia) {
        // The power of dt makes the decay independent of frame rate: at a rate of 0.135, a speed
        // of 1000 falls to 135 after one second. Speeds below 1 are cut to zero so that movement
        // ends.
        Ref(velocity, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(Get(velocity, axis)) < 1) Ref(velocity, axis) = 0;
        Ref(position, axis) += Get(velocity, axis) * dt;
      } else {
        Ref(velocity, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      offset = CalculateOffset(position - c->anchoredPosition);
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  // Blends a tenth-of-a-second average of the content's speed, so one jerky frame doesn't decide
  // the throw. This must come before prevPosition_ is overwritten below.
  if (dragging_ && inertia && dt > 0) {
    Vec2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
    float k = std::min(1.f, dt * 10);
    velocity = velocity + (newVelocity - velocity) * k;
  }
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      c->anchoredPosition != prevPosition_) {
    // The first pass only records the state and raises no event.
    bool notify = hasPrev_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition;
    hasPrev_ = true;
    if (notify) onValueChanged.Invoke(normalizedPosition());
  }
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  // Content that fits has no scroll range; this avoids dividing by almost zero and reports one end
  // or the other.
  if (contentBounds_.width <= viewBounds_.width + 1e-4f) return viewBounds_.x > contentBounds_.x ? 1.f : 0.f;
  return (viewBounds_.x - contentBounds_.x) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  if (contentBounds_.height <= viewBounds_.height + 1e-4f) return viewBounds_.y > contentBounds_.y ? 1.f : 0.f;
  return (viewBounds_.y - contentBounds_.y) / (contentBounds_.height - viewBounds_.height);
}

// Zero aligns the lower edges and one the upper edges. With 300 units hidden, a value of 0.25 puts
// the content's lower edge 75 below the view's. The value isn't clamped, and an axis switched off
// for dragging is moved too.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = Size(contentBounds_, axis) - Size(viewBounds_, axis);
  float contentMin = Min(viewBounds_, axis) - value * hidden;
  float delta = contentMin - Min(contentBounds_, axis);
  if (std::fabs(delta) > 0.01f) {
    Ref(c->anchoredPosition, axis) += delta;
    Ref(velocity, axis) = 0;
    UpdateBounds();
  }
}

}  // namespace engine
