/*
 * Derives rectangles from anchors, pivot and size delta, and tests them against the screen. Sizes
 * climb the parent chain on demand, so a change to an ancestor shows at once. Screen queries
 * instead rely on what the layout pass stored through SetLayoutResult.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::parentSize() const {
  RectTransform* p = parentRect();
  return p ? p->size() : Vec2{};
}

// Without a parent rect the parent size is zero and sizeDelta alone counts. A parent 200 wide,
// anchors 0..1 and sizeDelta.x -20 give 180.
Vec2 RectTransform::size() const {
  Vec2 ps = parentSize();
  return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Solves size() for sizeDelta, so the result holds only until the parent's size or the anchors
// change.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  Vec2 ps = parentSize();
  if (axis == Axis::Horizontal) sizeDelta.x = value - ps.x * (anchorMax.x - anchorMin.x);
  else sizeDelta.y = value - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {};
  anchoredPosition = {};
}

void RectTransform::SetAnchor(Vec2 anchorAndPivot, Vec2 s, Vec2 position) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  sizeDelta = s;
  anchoredPosition = position;
}

Vec2 RectTransform::PivotInParent() const {
  RectTransform* p = parentRect();
  Rect pr = p ? p->rect() : Rect{};
  Vec2 amin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vec2 amax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  return {amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x,
          amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y};
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
  // The stored rectangle belongs to the same pass as the mapping; a live one could have changed
  // size since.
  Rect r = laidOut_ ? laidRect_ : rect();
  out[0] = localToScreen_.Apply({r.x, r.y});
  out[1] = localToScreen_.Apply({r.x, r.y + r.height});
  out[2] = localToScreen_.Apply({r.x + r.width, r.y + r.height});
  out[3] = localToScreen_.Apply({r.x + r.width, r.y});
}

Rect RectTransform::ScreenBounds() const {
  Vec2 c[4];
  GetScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Under rotation any corner can be the extreme one, so all four are compared.
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  if (!laidOut_) return false;
  Vec2 p = ScreenToLocal(screen);
  Rect r = laidRect_;
  // Lower edges count and upper ones don't, so a point on a shared edge hits one neighbour.
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  return go->AddComponent<RectTransform>();
}

}  // namespace engine
