/*
 * Moves the content of a scroll view from code by writing its anchored position, once for the
 * vertical axis and once for the horizontal. The scrollable range is content size minus viewport
 * size, and jumps, glides and held scrolling are all computed from it. Held scrolling is a
 * per-frame routine steered by moveState: starting sets the state and launches the routine, and
 * stopping resets both. The two classes mirror each other except for sign, since y grows while
 * scrolling down and x falls while scrolling towards the end.
 */
#include "ui/menu/KvuManualScroll.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

using engine::RectTransform;

namespace {
RectTransform* ContentOf(engine::ScrollRect* s) { return s ? s->content.Get() : nullptr; }
RectTransform* ViewOf(engine::ScrollRect* s) {
  if (!s) return nullptr;
  if (RectTransform* v = s->viewport.Get()) return v;
  // Without a separate viewport, the scroll view's own rectangle counts as the visible area.
  return s->GetComponent<RectTransform>();
}
}  // namespace

RectTransform* KvuManualScroll::content() const { return ContentOf(scrollRect); }
RectTransform* KvuManualScroll::viewPort() const { return ViewOf(scrollRect); }
float KvuManualScroll::GetScroll() const { return content() ? content()->anchoredPosition.y : 0; }
float KvuManualScroll::GetViewportHeight() const { return viewPort() ? viewPort()->size().y : 0; }
float KvuManualScroll::GetContentHeight() const { return content() ? content()->size().y : 0; }
// Content shorter than the viewport gives 0 rather than a negative range.
float KvuManualScroll::GetScrollHeight() const { return std::max(0.f, GetContentHeight() - GetViewportHeight()); }

void KvuManualScroll::SetScroll(float rate) {
  // Content 1000 high in a viewport of 400 has a range of 600, so a rate of 0.5 puts y at 300. The
  // rate isn't clamped, and x is reset to 0.
  if (content()) content()->anchoredPosition = {0, GetScrollHeight() * rate};
}

void KvuManualScroll::SetScrollDelta(float dx, float dy) {
  if (content()) content()->anchoredPosition = content()->anchoredPosition + engine::Vec2{dx, dy};
}

void KvuManualScroll::AutoScrollTo(float to, float duration) {
  if (!content()) return;
  // Half a viewport is subtracted to centre the point, then the result is held within the range.
  // With content 1000 and viewport 400, 500 gives 300, 100 gives 0 and 950 gives 600.
  float y = std::min(GetScrollHeight(), std::max(0.f, to - GetViewportHeight() / 2));
  StartRoutine(TweenExtensions::MoveTo(content(), EaseType::easeOutQuad, duration, {0, y, 0}));
}

void KvuManualScroll::StartAutoMoveUp(float speed) { StartAutoMove(AutoMoveState::Up, speed); }
void KvuManualScroll::StartAutoMoveDown(float speed) { StartAutoMove(AutoMoveState::Down, speed); }

void KvuManualScroll::StartAutoMove(AutoMoveState state, float speed) {
  // A repeated start in the same direction leaves the running routine alone, so a new speed takes
  // effect only after a stop.
  if (moveState == state) return;
  // Must come before the state is set, because it resets moveState to None, and AutoMove would
  // then end at its first test.
  StopAutoMove();
  moveState = state;
  moveRoutine = StartRoutine(AutoMove(this, speed));
}

void KvuManualScroll::StopAutoMove() {
  moveState = AutoMoveState::None;
  moveRoutine.Stop();
}

engine::Routine KvuManualScroll::AutoMove(KvuManualScroll* s, float speed) {
  while (s->moveState != AutoMoveState::None) {
    if (RectTransform* c = s->content()) {
      float step = speed * engine::Time::deltaTime();
      float y = c->anchoredPosition.y;
      // The range is read anew each frame, so content that changes size is followed. Reaching a
      // limit only holds the position; the loop runs until it is stopped.
      y = s->moveState == AutoMoveState::Up ? std::max(0.f, y - step) : std::min(s->GetScrollHeight(), y + step);
      c->anchoredPosition = {c->anchoredPosition.x, y};
    }
    co_await engine::WaitFrames{1};
  }
}

RectTransform* KvuManualScrollH::content() const { return ContentOf(scrollRect); }
RectTransform* KvuManualScrollH::viewPort() const { return ViewOf(scrollRect); }
float KvuManualScrollH::GetScroll() const { return content() ? content()->anchoredPosition.x : 0; }
float KvuManualScrollH::GetViewportWidth() const { return viewPort() ? viewPort()->size().x : 0; }
float KvuManualScrollH::GetContentWidth() const { return content() ? content()->size().x : 0; }
float KvuManualScrollH::GetScrollWidth() const { return std::max(0.f, GetContentWidth() - GetViewportWidth()); }

void KvuManualScrollH::SetScroll(float rate) {
  // Content 1200 wide in a viewport of 500 has a range of 700, so a rate of 0.5 puts x at -350.
  if (content()) content()->anchoredPosition = {-GetScrollWidth() * rate, 0};
}

void KvuManualScrollH::SetScrollDelta(float dx, float dy) {
  if (content()) content()->anchoredPosition = content()->anchoredPosition + engine::Vec2{dx, dy};
}

void KvuManualScrollH::AutoScrollTo(float to, float duration) {
  if (!content()) return;
  // Clamped as a positive distance first and negated last, because x runs from 0 down to minus the
  // range.
  float x = -std::min(GetScrollWidth(), std::max(0.f, to - GetViewportWidth() / 2));
  StartRoutine(TweenExtensions::MoveTo(content(), EaseType::easeOutQuad, duration, {x, 0, 0}));
}

// The state names the way the content travels, which is opposite to the way the view moves; hence
// Left starts Right.
void KvuManualScrollH::StartAutoMoveLeft(float speed) { StartAutoMove(AutoMoveState::Right, speed); }
void KvuManualScrollH::StartAutoMoveRight(float speed) { StartAutoMove(AutoMoveState::Left, speed); }

void KvuManualScrollH::StartAutoMove(AutoMoveState state, float speed) {
  if (moveState == state) return;
  StopAutoMove();
  moveState = state;
  moveRoutine = StartRoutine(AutoMove(this, speed));
}

void KvuManualScrollH::StopAutoMove() {
  moveState = AutoMoveState::None;
  moveRoutine.Stop();
}

engine::Routine KvuManualScrollH::AutoMove(KvuManualScrollH* s, float speed) {
  while (s->moveState != AutoMoveState::None) {
    if (RectTransform* c = s->content()) {
      float step = speed * engine::Time::deltaTime();
      float x = c->anchoredPosition.x;
      // Right raises x up to 0, the start; Left lowers it to minus the range, the end.
      x = s->moveState == AutoMoveState::Right ? std::min(0.f, x + step) : std::max(-s->GetScrollWidth(), x - step);
      c->anchoredPosition = {x, c->anchoredPosition.y};
    }
    co_await engine::WaitFrames{1};
  }
}

}  // namespace kv
