/*
 * Runs the timed movement of four overlays: a sliding blind, a looping spinner, a flash and fade
 * panel, and a push alert. The timed work sits in coroutines. The blind and spinner keep handles
 * so that a new show or hide can stop the previous animation before both write the same property.
 * Finishing work, such as switching a canvas off or returning an alert to its pool, comes after
 * the last step of the animation. Parts that were not assigned are skipped.
 */
#include "ui/panel/Panels.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

using engine::Routine;

void TransitionPanelBlind::Awake() { canvas = GetComponent<engine::Canvas>(); }

// The count is rounded up so that the target is reached or passed. From 1280 to -720 the distance
// is 2000, giving 25 steps of -80 that land exactly; from 1334 it is 2054, giving 26 steps that
// end at -746. Equal positions give no steps.
std::pair<int, float> TransitionPanelBlind::MoveSteps(float y, float toY) {
  return {static_cast<int>(std::ceil(std::fabs(toY - y) / 80)), y < toY ? 80.f : -80.f};
}

void TransitionPanelBlind::Display(std::function<void()> onDone) {
  // The size is kept for Hide, which slides the anchor back to this same height.
  screenSize = App::mainUI() ? App::mainUI()->GetSceneSize() : engine::Vec2{720, 1280};
  if (canvas) canvas->setEnabled(true);
  if (anchor) anchor->anchoredPosition = {0, screenSize.y};
  // Two running moves would both write the anchor's position, so the old one must stop before the
  // new one starts.
  moveRoutine.Stop();
  moveRoutine = StartRoutine(MoveTo(this, -720, std::move(onDone)));
}

// Without easing the callback runs inside this call and the anchor stays where it is; the next
// Display places it again.
void TransitionPanelBlind::Hide(bool easing, std::function<void()> onDone) {
  moveRoutine.Stop();
  if (!easing) {
    if (canvas) canvas->setEnabled(false);
    if (onDone) onDone();
    return;
  }
  auto done = [this, onDone = std::move(onDone)] {
    // The canvas goes off before the callback, so the caller's code already finds the blind gone.
    if (canvas) canvas->setEnabled(false);
    if (onDone) onDone();
  };
  moveRoutine = StartRoutine(MoveTo(this, screenSize.y, done));
}

// A missing anchor skips the movement but still reports completion, so a caller waiting on onDone
// can go on. One wait also follows the last step: 25 steps mean at least 0.25 s before the
// callback.
Routine TransitionPanelBlind::MoveTo(TransitionPanelBlind* blind, float toY, std::function<void()> onDone) {
  if (blind->anchor) {
    engine::Vec2 p = blind->anchor->anchoredPosition;
    auto [count, step] = MoveSteps(p.y, toY);
    for (int i = 0; i < count; ++i) {
      p.y += step;
      blind->anchor->anchoredPosition = p;
      co_await engine::WaitRealSeconds{0.01f};
    }
  }
  if (onDone) onDone();
}

void Spinner::Start() {
  if (autoStart) Display();
}

void Spinner::Display() {
  // The first handle may hold a fade-out whose end would deactivate the object, so it is stopped
  // along with the sweep.
  showRoutine1.Stop();
  showRoutine2.Stop();
  showRoutine2 = StartRoutine(ShowLoop(this));
}

// The fade-in runs as its own routine beside the sweep. The loop has no exit of its own and lasts
// until its handle is stopped.
Routine Spinner::ShowLoop(Spinner* s) {
  if (s->canvasGroup) {
    s->canvasGroup->alpha = 0;
    s->showRoutine1 = s->StartRoutine(TweenExtensions::AlphaTo(s->canvasGroup, EaseType::easeOutQuad, 0.2f, 1));
  }
  for (int n = 0;; ++n) {
    bool odd = n % 2 == 1;
    if (s->icon) s->icon->transform().setLocalScale({odd ? -1.f : 1.f, 1, 1});
    EaseRunner runner(EaseType::linear, 1);
    while (runner.IsPlaying()) {
      float v = runner.Run(true);
      // Even passes go from full to empty and odd, mirrored passes from empty to full. Each pass
      // starts at the fill where the last one ended, so the icon does not jump.
      if (s->icon) s->icon->fillAmount = odd ? v : 1 - v;
      co_await engine::WaitFrames{1};
    }
  }
}

void Spinner::Hide() {
  showRoutine1.Stop();
  if (!canvasGroup) {
    showRoutine2.Stop();
    gameObject().SetActive(false);
    return;
  }
  // The sweep keeps turning while the panel fades; both end together once alpha has reached 0.
  auto done = [this] {
    showRoutine2.Stop();
    gameObject().SetActive(false);
  };
  showRoutine1 = StartRoutine(TweenExtensions::AlphaTo(canvasGroup, EaseType::easeOutQuad, 0.2f, 0, done));
}

BlinkPanel* BlinkPanel::Create(engine::Transform* parent, const std::string& name) {
  engine::Image* bg = engine::DefaultControls::Panel(parent, {0, 0}, engine::Color::Black(), name);
  bg->rectTransform()->Stretch();
  auto* panel = bg->gameObject().AddComponent<BlinkPanel>();
  panel->cv = bg->gameObject().AddComponent<engine::Canvas>();
  panel->cg = bg->gameObject().AddComponent<engine::CanvasGroup>();
  panel->background = bg;
  panel->cv->setEnabled(false);
  return panel;
}

BlinkPanel* BlinkPanel::OfScene() {
  UIPresenter* ui = App::mainUI();
  return ui ? ui->blinkPanel() : nullptr;
}

// The colour appears at full strength without a fade-in, holds for the duration, then fades for
// 0.4 s: a duration of 0.1 takes about 0.5 s in all.
Routine BlinkPanel::Blink(float duration, engine::Color color) {
  Begin(color, 1);
  co_await engine::WaitSeconds{duration};
  if (cg) co_await TweenExtensions::AlphaTo(cg, EaseType::easeOutQuad, 0.4f, 0);
  End();
}

void BlinkPanel::Begin(engine::Color color, float alpha) {
  if (cv) cv->setEnabled(true);
  if (background) background->color = color;
  if (cg) cg->alpha = alpha;
}

// Starts from the current alpha and leaves the canvas switch alone, so Begin must come first and
// End is up to the caller.
Routine BlinkPanel::Fade(EaseType easeType, float duration, float to) {
  if (!cg) co_return;
  float from = cg->alpha;
  engine::CanvasGroup* group = cg;
  auto apply = [group, from, to](float raw) {
    // An easing curve may overshoot. Fading from 1 to 0, a raw value of 1.1 is held at 1 and gives
    // alpha 0 instead of -0.1.
    float v = raw < 0 ? 0 : raw > 1 ? 1 : raw;
    group->alpha = from + (to - from) * v;
  };
  co_await TweenExtensions::RunEase(this, easeType, duration, apply, {}, true);
}

void BlinkPanel::End() {
  if (cv) cv->setEnabled(false);
}

void PushAlert::Display(const std::string& title, const std::string& message) {
  isShown = true;
  if (titleText) titleText->setText(title);
  if (bodyText) bodyText->setText(message);
  if (!body) return;
  // A pooled alert may still carry the position of its last use, so it is put back at the hidden
  // height before sliding in.
  body->anchoredPosition = {0, kHiddenY};
  body->transform().setLocalScale({1, 1, 1});
  if (UIPresenter* ui = App::mainUI()) moveRoutine = ui->Run(TweenExtensions::MoveTo(body, EaseType::easeOutQuad, 0.5f, {0, 0, 0}));
}

void PushAlert::OnClickHide() {
  if (!isShown) return;
  // Cleared before the slide-out, so a second tap during that half second cannot start another
  // return to the pool.
  isShown = false;
  UIPresenter* ui = App::mainUI();
  if (ui) ui->Stop(moveRoutine);
  if (!ui || !body || !ui->Run(HideLoop(WeakSelf<PushAlert>())).IsRunning()) {
    if (pool) pool->Return(this);
    else engine::Destroy(&gameObject());
  }
}

Routine PushAlert::HideLoop(engine::Weak<PushAlert> self) {
  co_await TweenExtensions::MoveTo(self->body, EaseType::easeOutQuad, 0.5f, {0, kHiddenY, 0});
  // The alert may be destroyed during the slide, so it is looked up again before being returned.
  if (PushAlert* p = self.Get()) {
    if (p->pool) p->pool->Return(p);
    else engine::Destroy(&p->gameObject());
  }
}

}  // namespace kv
