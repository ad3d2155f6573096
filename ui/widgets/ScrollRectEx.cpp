/*
 * Lets scroll areas nest: a drag across the axis a rect scrolls goes to an ancestor instead. The
 * choice is made when the drag begins and holds until it ends. ScrollRectFix separately repairs a
 * content position that has become NaN.
 */
#include "ui/widgets/ScrollRectEx.h"

#include <cmath>
#include <cstdlib>

namespace kv {

using engine::ExecuteEvents;
using engine::PointerEventData;

template <class H>
void ScrollRectEx::ToParents(void (H::*fn)(PointerEventData&), PointerEventData& e) {
  // Only the nearest ancestor that handles this kind of event receives it.
  for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
    if (ExecuteEvents::CanHandle<H>(&t->gameObject())) {
      ExecuteEvents::Execute<H, PointerEventData&>(&t->gameObject(), fn, e);
      return;
    }
  }
}

// Both comparisons are strict, so an exact diagonal such as (5, 5) stays with this rect.
bool ScrollRectEx::RoutesToParent(engine::Vec2 d) const {
  if (!horizontal && std::fabs(d.x) > std::fabs(d.y)) return true;
  if (!vertical && std::fabs(d.x) < std::fabs(d.y)) return true;
  return false;
}

void ScrollRectEx::OnInitializePotentialDrag(PointerEventData& e) {
  ToParents(&engine::IInitializePotentialDragHandler::OnInitializePotentialDrag, e);
  ScrollRect::OnInitializePotentialDrag(e);
}

void ScrollRectEx::OnBeginDrag(PointerEventData& e) {
  if (bubble) routeToParent = RoutesToParent(e.delta);
  if (routeToParent) ToParents(&engine::IBeginDragHandler::OnBeginDrag, e);
  else ScrollRect::OnBeginDrag(e);
}

void ScrollRectEx::OnDrag(PointerEventData& e) {
  if (routeToParent) ToParents(&engine::IDragHandler::OnDrag, e);
  else ScrollRect::OnDrag(e);
}

void ScrollRectEx::OnEndDrag(PointerEventData& e) {
  if (routeToParent) ToParents(&engine::IEndDragHandler::OnEndDrag, e);
  else ScrollRect::OnEndDrag(e);
  // Cleared last, so the parent that got the drag also gets its end.
  routeToParent = false;
}

void ScrollRectFix::LateUpdate() {
  engine::RectTransform* c = content.Get();
  // Noted before the base update, which may change the position; each axis is then reset by
  // itself.
  engine::Vec2 noted = c ? c->anchoredPosition : engine::Vec2{};
  ScrollRect::LateUpdate();
  if (!c) return;
  if (std::isnan(noted.x)) {
    setHorizontalNormalizedPosition(0);
    c->anchoredPosition = {0, c->anchoredPosition.y};
    StopMovement();
  }
  if (std::isnan(noted.y)) {
    setVerticalNormalizedPosition(0);
    c->anchoredPosition = {std::isnan(noted.x) ? 0 : c->anchoredPosition.x, 1};
    StopMovement();
  }
}

}  // namespace kv
