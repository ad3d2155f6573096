/*
 * Moves a strip of pages by finger or by call and brings it to rest on a whole page. A drag notes
 * its starting page, measures the finger's speed and, on release, picks a page with SnapAfterDrag
 * and hands it to MoveRate; ScrollTo does the same for a chosen tab. The callbacks hear
 * onStartMoveTo before the strip moves and onEndDrag when a move has run to its end.
 */
#include "ui/sheet/KvuBodyScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/menu/KvuManualScroll.h"

namespace kv {

int KvuBodyScroll::PageAt(float x, float pageWidth) {
  return static_cast<int>(std::fabs(std::nearbyint(x / pageWidth)));  // default rounding: halves to even
}

// The velocity counts as one second of travel. With pages of 720, w 2880, start 1, x -800 and vx
// -500, the projected -1300 rounds to page 2, the target is -1440 and the duration is 640 / 720 *
// 0.7 * 0.65, about 0.41 s.
KvuBodyScroll::Snap KvuBodyScroll::SnapAfterDrag(float x, float vx, float w, float page, int start, int tabSize) {
  float projected = std::clamp(x + vx, -w, 0.f);
  int index = PageAt(projected, page);
  if (index < start) index = std::max(0, start - 1);
  else if (index > start) index = std::min(start + 1, tabSize - 1);
  float target = std::clamp(-index * page, -w, 0.f);
  // A quicker release shortens the snap, down to half the time at one page per second or more.
  float duration = std::fabs(x - target) / page * 0.7f * (1 - 0.5f * std::min(page, std::fabs(vx)) / page);
  return {index, target, duration};
}

void KvuBodyScroll::Start() {
  if (!App::ready()) return;
  if (UIPresenter* ui = App::mainUI()) screenWidth = ui->GetSceneSize().x;
}

void KvuBodyScroll::EnableScroll(bool enabled) {
  setEnabled(enabled);
  if (scrollH) scrollH->setEnabled(enabled);
  if (scrollRect) scrollRect->setEnabled(enabled);
}

bool KvuBodyScroll::Ignoring() const { return !scrollRect || !scrollRect->enabled() || tabSize <= 1; }

float KvuBodyScroll::ContentX() const { return scrollH ? scrollH->GetScroll() : 0; }

void KvuBodyScroll::FireDrag() {
  // Floor, not rounding: at -800 with a width of 720 this gives 2, the right-hand one of the two
  // pages in view.
  if (onDrag) onDrag(static_cast<int>(std::fabs(std::floor(ContentX() / screenWidth))));
}

void KvuBodyScroll::ScrollTo(int tabIndex, float duration) {
  if (!scrollH) return;
  float fromRate = scrollH->GetScrollRate();
  float w = scrollH->GetScrollWidth();
  // With no width to scroll the rate is 0, which avoids a division by zero.
  float toRate = std::fabs(w) < 1e-4f ? 0 : std::fabs(screenWidth * tabIndex) / w;
  if (onStartMoveTo) onStartMoveTo(tabIndex);
  if (duration > 0) {
    MoveRate(std::isnan(fromRate) ? 0 : fromRate, toRate, duration, tabIndex);
    return;
  }
  scrollH->SetScroll(toRate);
  if (onEndDrag) onEndDrag(tabIndex);
}

void KvuBodyScroll::MoveRate(float fromRate, float toRate, float duration, int tabIndex) {
  moveRoutine.Stop();
  UIPresenter* ui = App::mainUI();
  if (duration <= 0 || !ui) {
    if (scrollH) scrollH->SetScroll(toRate);
    if (onEndDrag) onEndDrag(tabIndex);
    return;
  }
  moveRoutine = ui->Run(MoveLoop(this, fromRate, toRate, duration, tabIndex));
}

engine::Routine KvuBodyScroll::MoveLoop(KvuBodyScroll* s, float fromRate, float toRate, float duration, int tabIndex) {
  auto self = s->WeakSelf<KvuBodyScroll>();
  EaseRunner runner(EaseType::easeOutQuad, duration);
  // The component may be destroyed while the loop waits for a frame, so self is tested again
  // before each step.
  while (self && runner.IsPlaying()) {
    float v = runner.Run(true);
    s->scrollH->SetScroll(fromRate + (toRate - fromRate) * v);
    s->FireDrag();
    co_await engine::WaitFrames{1};
  }
  if (!self) co_return;
  if (s->onEndDrag) s->onEndDrag(tabIndex);
  // OnEndDrag turned inertia off for the snap; the next drag needs it again.
  if (s->scrollRect) {
    s->scrollRect->elasticity = 0.1f;
    s->scrollRect->inertia = true;
  }
}

void KvuBodyScroll::OnBeginDrag(engine::PointerEventData& e) {
  if (Ignoring()) return;
  moveRoutine.Stop();
  dragStartingIndex = PageAt(ContentX(), screenWidth);
  if (onBeginDrag) onBeginDrag(dragStartingIndex);
  lastPos = e.position;
}

void KvuBodyScroll::OnDrag(engine::PointerEventData& e) {
  if (Ignoring()) return;
  float dt = engine::Time::deltaTime();
  // A frame of zero length keeps the last velocity instead of dividing by zero.
  if (dt > 0) velocity = (e.position - lastPos) * (1 / dt);
  lastPos = e.position;
  FireDrag();
}

void KvuBodyScroll::OnEndDrag(engine::PointerEventData&) {
  if (Ignoring() || !scrollH) return;
  float w = scrollH->GetScrollWidth();
  Snap snap = SnapAfterDrag(ContentX(), velocity.x, w, screenWidth, dragStartingIndex, tabSize);
  moveRoutine.Stop();
  if (onStartMoveTo) onStartMoveTo(snap.index);
  float fromRate = scrollH->GetScrollRate();
  MoveRate(std::isnan(fromRate) ? 0 : fromRate, w > 0 ? std::fabs(snap.target) / w : 0, snap.duration, snap.index);
  // The rect's own momentum would otherwise work against the snap.
  scrollRect->velocity = {};
  scrollRect->elasticity = 0.1f;
  scrollRect->inertia = false;
}

}  // namespace kv
