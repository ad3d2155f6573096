/*
 * Slides two bars by one shared offset t, applied as -t to the top bar and +t to the bottom one.
 * Show and Hide stop any running slide and go through SlideTo, which starts from current_, the
 * offset last applied, so an interrupted slide turns round without a jump. isShown flips at the
 * call, not when the bars arrive.
 */
#include "script/views/KvuScriptCropBox.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/ease/Ease.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

void KvuScriptCropBox::Awake() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  isShown = false;
}

void KvuScriptCropBox::Show(int size, float duration) {
  moveRoutine.Stop();
  if (canvas) canvas->setEnabled(true);
  UIPresenter* ui = App::mainUI();
  // Without a UI the height falls back to 1280: a size of 800 then gives an offset of (1280 - 800)
  // / 2 = 240.
  float h = ui ? ui->GetSceneSize().y : 1280;
  SlideTo(ShownOffset(h, size), duration, {});
  isShown = true;
}

void KvuScriptCropBox::Hide(float duration) {
  moveRoutine.Stop();
  engine::Weak<KvuScriptCropBox> self = WeakSelf<KvuScriptCropBox>();
  SlideTo(kOut, duration, [self] {
    if (KvuScriptCropBox* box = self.Get(); box && box->canvas) box->canvas->setEnabled(false);
  });
  isShown = false;
}

void KvuScriptCropBox::SlideTo(float t, float duration, std::function<void()> onDone) {
  // Jumps straight to the end, which also keeps Slide from dividing by a zero duration.
  if (duration <= 0) {
    current_ = t;
    if (top) top->anchoredPosition = {0, -t};
    if (bottom) bottom->anchoredPosition = {0, t};
    if (onDone) onDone();
    return;
  }
  moveRoutine = StartRoutine(Slide(WeakSelf<KvuScriptCropBox>(), current_, t, duration, std::move(onDone)));
}

engine::Routine KvuScriptCropBox::Slide(engine::Weak<KvuScriptCropBox> self, float from, float to, float duration,
                                        std::function<void()> onDone) {
  float elapsed = 0;
  while (true) {
    // Fetched again after each wait, since the box may be gone by then.
    KvuScriptCropBox* box = self.Get();
    if (!box) co_return;
    float f = std::clamp(elapsed / duration, 0.f, 1.f);
    float t = Ease::easeOutQuad(from, to, f);
    box->current_ = t;
    if (box->top) box->top->anchoredPosition = {0, -t};
    if (box->bottom) box->bottom->anchoredPosition = {0, t};
    if (f >= 1) break;
    co_await engine::WaitFrames{1};
    elapsed += engine::Time::deltaTime();
  }
  if (onDone) onDone();
}

}  // namespace kv
