/*
 * Shares one vertical drag between the list and the sheet's board. Ready waits for the finger to
 * pass the threshold, On moves the board, and None leaves the drag to the list; a drag can change
 * between the last two several times. Display must first supply the board and the sheet, and a
 * drag that ScrollRectEx routes to a parent leaves the board alone.
 */
#include "ui/sheet/KvuBottomUpPopupScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/menu/KvuManualScroll.h"
#include "ui/sheet/KvuSingleBottomUpPopupBase.h"

namespace kv {

using engine::PointerEventData;
using engine::Vec2;

void KvuBottomUpPopupScroll::Awake() {
  ScrollRectEx::Awake();
  scrollV = gameObject().GetComponentInChildren<KvuManualScroll>(true);
}

void KvuBottomUpPopupScroll::Display(KvuBottomUpPopupScrollBoard* board, KvuBottomUpPopupScrollTarget* sheet) {
  anchor = board;
  target = sheet;
}

// Only the downward flick is capped. A board at -150 with a flick of -900 gives -450 and closes;
// at -90 it gives -390 and stays. An upward flick of 200 keeps even a board at -500 open.
bool KvuBottomUpPopupScroll::ClosesOnRelease(float boardY, float flickY) {
  return std::max(flickY, kMaxFlick) + boardY < kCloseDepth;
}

// NaN for a list no taller than its view (as the manual scroll reports it): never "at the top".
float KvuBottomUpPopupScroll::Rate() const { return scrollV ? scrollV->GetScrollRate() : 0; }

Vec2 KvuBottomUpPopupScroll::Pointer(const PointerEventData& e) {
  // Not the view's own space: the view rides on the board that follows the finger.
  for (engine::Transform* t = &transform(); t; t = t->parent()) {
    auto* cv = t->gameObject().GetComponent<engine::Canvas>();
    engine::Canvas* root = cv ? cv->rootCanvas() : nullptr;
    // At a scale factor of 1.5, 300 pixels become 200 units.
    if (root && root->scaleFactor > 0) return e.position * (1 / root->scaleFactor);
  }
  return e.position;
}

void KvuBottomUpPopupScroll::Remember(Vec2 p) {
  startingPos = lastPos = p;
  startingTargetAnchorPos = anchor ? anchor->anchoredPosition() : Vec2{};
}

void KvuBottomUpPopupScroll::OnBeginDrag(PointerEventData& e) {
  if (Rate() < 0.02f) {
    Remember(Pointer(e));
    isDraggingAnchor = OutDraggingState::Ready;
  }
  ScrollRectEx::OnBeginDrag(e);
  // Checked after the base call, because that call decides the routing.
  if (routeToParent) isDraggingAnchor = OutDraggingState::None;
}

void KvuBottomUpPopupScroll::OnDrag(PointerEventData& e) {
  if (routeToParent) {
    isDraggingAnchor = OutDraggingState::None;
    ScrollRectEx::OnDrag(e);
    return;
  }
  Vec2 p = Pointer(e);
  switch (isDraggingAnchor) {
    case OutDraggingState::Ready:
      // Movement either way counts; an upward one is handed back to the list by the On case at the
      // next event.
      if (std::fabs(p.y - startingPos.y) > threshold) {
        isDraggingAnchor = OutDraggingState::On;
        return;
      }
      break;
    case OutDraggingState::On: {
      float diff = p.y - startingPos.y;
      // The finger is back above its starting point: the board returns to where it was and the
      // list takes over.
      if (diff > 0) {
        if (anchor) anchor->setAnchoredPosition(startingTargetAnchorPos);
        isDraggingAnchor = OutDraggingState::None;
        lastModeChangingTime = engine::Time::realtimeSinceStartup();
        return;
      }
      float dt = engine::Time::deltaTime();
      if (dt > 0) outVelocity = (p - lastPos) / dt;
      if (anchor) anchor->setAnchoredPosition(startingTargetAnchorPos + Vec2{0, diff});
      lastPos = p;
      return;
    }
    case OutDraggingState::None:
      // A negative rate means the list was pulled past its top. It is pinned there, and the board
      // takes over from the present pointer, but not within 0.1 s of the last handover, so the two
      // do not keep swapping.
      if (Rate() < 0) {
        if (scrollV) scrollV->SetScroll(0);
        if (engine::Time::realtimeSinceStartup() - lastModeChangingTime > 0.1) {
          Remember(p);
          isDraggingAnchor = OutDraggingState::On;
          return;
        }
      }
      break;
  }
  ScrollRectEx::OnDrag(e);
}

void KvuBottomUpPopupScroll::OnEndDrag(PointerEventData& e) {
  if (routeToParent) {
    isDraggingAnchor = OutDraggingState::None;
    ScrollRectEx::OnEndDrag(e);
    return;
  }
  if (isDraggingAnchor == OutDraggingState::On) {
    isDraggingAnchor = OutDraggingState::None;
    // The list took no part in this drag, but its own drag state must still end.
    engine::ScrollRect::OnEndDrag(e);
    if (!anchor) return;
    if (ClosesOnRelease(anchor->anchoredPosition().y, outVelocity.y)) {
      if (target) target->HidePanel();
    } else {
      // Not far enough to close, so the board goes back up.
      anchor->MoveTo(EaseType::easeInQuad, {0, 0}, 0.1f, {}, {});
    }
    return;
  }
  ScrollRectEx::OnEndDrag(e);
}

}  // namespace kv
