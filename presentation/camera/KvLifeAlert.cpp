/*
 * Pulses the alpha of a canvas group up and down until told to stop, then fades it to 0 and
 * switches the canvas off. The pulse and the fade-out share one routine handle, and starting
 * either stops the other, so the two do not write the alpha at the same time.
 */
#include "presentation/camera/KvLifeAlert.h"

#include "engine/ui/Canvas.h"
#include "foundation/scene/tween/EaseLoop.h"

namespace kv {

namespace {

engine::Routine AlphaTo(engine::Weak<KvLifeAlert> self, float to, float duration) {
  return tween_detail::EaseValue(
      self, EaseType::easeOutQuad, duration, true, to,
      [](KvLifeAlert& a) { return a.cg ? a.cg->alpha : 0.f; },
      [](KvLifeAlert& a, float from, float end, float f) {
        if (a.cg) a.cg->alpha = tween_detail::Lerp(from, end, f);
      },
      {}, {});
}

}  // namespace

void KvLifeAlert::Awake() {
  canvas = GetComponent<engine::Canvas>();
  cg = GetComponent<engine::CanvasGroup>();
  if (canvas) canvas->setEnabled(false);
}

void KvLifeAlert::TurnOnLifeAlert() {
  // A fade-out still running has to stop here, or its last step would switch the canvas off under
  // the new pulse.
  colorRoutine.Stop();
  colorRoutine = StartRoutine(Pulse(WeakSelf<KvLifeAlert>()));
  if (canvas) canvas->setEnabled(true);
}

void KvLifeAlert::TurnOffLifeAlert() {
  colorRoutine.Stop();
  colorRoutine = StartRoutine(FadeAway(WeakSelf<KvLifeAlert>()));
}

engine::Routine KvLifeAlert::Pulse(engine::Weak<KvLifeAlert> self) {
  while (self) {
    // One cycle lasts 0.5 s up plus 0.5 s down.
    engine::Routine up = AlphaTo(self, 1.f, kPulseHalf);
    co_await up;
    engine::Routine down = AlphaTo(self, 0.f, kPulseHalf);
    co_await down;
  }
}

engine::Routine KvLifeAlert::FadeAway(engine::Weak<KvLifeAlert> self) {
  engine::Routine fade = AlphaTo(self, 0.f, kFadeOut);
  co_await fade;
  auto* alert = self.Get();
  if (!alert) co_return;
  alert->colorRoutine = {};
  if (alert->canvas) alert->canvas->setEnabled(false);
}

}  // namespace kv
