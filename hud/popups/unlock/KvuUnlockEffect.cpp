/*
 * Runs the unlock animation: PlayLoop launches pooled circles at intervals on a ring, and each
 * circle then moves itself to the centre and goes back to the pool. The canvas is enabled only for
 * the length of a play. The loops hold weak references and test them after their waits, because
 * the object may be destroyed while they sleep.
 */
#include "hud/popups/unlock/KvuUnlockEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/math/KvRandom.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

void KvuUnlockEffect::Awake() {
  if (canvas) canvas->setEnabled(false);
}

void KvuUnlockEffect::Play() {
  BeanContainer::LazyDI(this);
  StartRoutine(PlayLoop(WeakSelf<KvuUnlockEffect>()));
}

engine::Routine KvuUnlockEffect::PlayLoop(engine::Weak<KvuUnlockEffect> self) {
  if (self->canvas) self->canvas->setEnabled(true);
  if (self->rect) {
    self->rect->color = {1, 1, 1, 0};
    self->StartRoutine(TweenExtensions::ColorTo(self->rect, EaseType::linear, kDuration, engine::Color::White()));
  }
  self->spawned = 0;
  // Launches are spread over 1.7 s, so (2 - 0.3) / 20 gives one circle every 0.085 s.
  const float interval = (kDuration - 0.3f) / kCircles;
  for (int i = 0; i < kCircles; ++i) {
    auto* circle = self->goPooler ? self->goPooler->Get<KvuUnlockEffectCircle>(self->circleTemplate, &self->gameObject())
                                  : nullptr;
    if (circle) {
      KvRandom& random = KvRandom::instance();
      // The random factor puts the start 360 to 400 units from the centre, so the ring looks
      // uneven.
      const float r = random.Range(0.9f, 1.f);
      const float angle = random.Range(0.f, 360.f) * 3.14159265f / 180;
      circle->Display(std::cos(angle) * kRadius * r, std::sin(angle) * kRadius * r, kCircleDuration);
      ++self->spawned;
    }
    co_await engine::WaitSeconds{interval};
    if (!self) co_return;
  }
  if (self->rect) self->rect->color.a = 0;
  // The last circle still needs its flight time, so the canvas stays enabled for another 0.6 s.
  co_await engine::WaitSeconds{kCircleDuration};
  if (!self) co_return;
  if (self->canvas) self->canvas->setEnabled(false);
}

void KvuUnlockEffectCircle::Display(float x, float y, float duration) {
  BeanContainer::LazyDI(this);
  engine::RectOf(*this)->anchoredPosition = {x, y};
  if (image) {
    image->color = {1, 1, 1, 0.1f};
    if (!circles.empty()) image->sprite = circles.front();
  }
  StartRoutine(FlyLoop(WeakSelf<KvuUnlockEffectCircle>(), {x, y}, duration));
  StartRoutine(FrameLoop(WeakSelf<KvuUnlockEffectCircle>(), duration));
}

engine::Routine KvuUnlockEffectCircle::FlyLoop(engine::Weak<KvuUnlockEffectCircle> self, engine::Vec2 from,
                                               float duration) {
  float t = 0;
  while (true) {
    if (!self) co_return;
    // A zero or negative duration counts as finished, which avoids the division and puts the
    // circle at the centre in the first pass.
    const float p = duration > 0 ? std::min(t / duration, 1.f) : 1.f;
    // The quadratic ease starts slowly: at half time k is 0.25, so three quarters of the way
    // remain and alpha is 0.325.
    const float k = Ease::easeInQuad(0, 1, p);
    engine::RectOf(*self.Get())->anchoredPosition = {from.x * (1 - k), from.y * (1 - k)};
    if (self->image) self->image->color = {1, 1, 1, 0.1f + 0.9f * k};
    if (p >= 1) break;
    co_await engine::WaitFrames{1};
    t += engine::Time::deltaTime();
  }
  if (self && self->goPooler) self->goPooler->Return(self.Get());
}

engine::Routine KvuUnlockEffectCircle::FrameLoop(engine::Weak<KvuUnlockEffectCircle> self, float duration) {
  const int count = static_cast<int>(self->circles.size());
  if (count < 2) co_return;
  // At least two frames are shown, and they share the duration: with n = 3 and 0.6 s each stays
  // 0.2 s. The loop's second bound keeps the index inside the sprite list.
  const int n = KvRandom::instance().Range(1, count) + 1;
  for (int i = 0; i < n && i < count; ++i) {
    if (!self) co_return;
    if (self->image) self->image->sprite = self->circles[i];
    co_await engine::WaitSeconds{duration / static_cast<float>(n)};
  }
}

}  // namespace kv
