/*
 * Plays one decorative light as a single endless routine: a short fade-in, a random pause, then
 * one random sway after another. Show stops the earlier run first, so two runs never move the same
 * light.
 */
#include "presentation/light/KvDgClearLight.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "foundation/math/KvRandom.h"
#include "foundation/scene/ease/Ease.h"

namespace kv {

namespace {
constexpr float kSlack = 1e-4f;
}  // namespace

void KvDgClearLight::Awake() {
  tf_ = &transform();
  anchor_ = tf_->localPosition();
  rd_ = gameObject().GetComponent<engine::SpriteRenderer>();
}

void KvDgClearLight::Show() {
  playRoutine_.Stop();
  playRoutine_ = StartRoutine(Play(WeakSelf<KvDgClearLight>()));
}

engine::Routine KvDgClearLight::Play(engine::Weak<KvDgClearLight> self) {
  if (!self) co_return;
  KvRandom& random = KvRandom::instance();
  // The fade starts from transparent white, even if an earlier run stopped halfway. Without a
  // renderer the light still moves.
  if (auto* rd = self->rd_) rd->color = engine::Color{1, 1, 1, 0};
  for (float elapsed = 0;;) {
    co_await engine::WaitFrames{1};
    if (!self) co_return;
    elapsed += engine::Time::deltaTime();
    const float t = std::clamp((elapsed + kSlack) / kFadeInSeconds, 0.0f, 1.0f);
    if (auto* rd = self->rd_) rd->color.a = Ease::easeInQuad(0, 1, t);
    if (t >= 1) break;
  }
  // Each light draws its own pause of up to 0.6 s, so lights shown together fall out of step.
  const float delay = random.Range(0.0f, kMaxStartDelay);
  if (delay > 0) {
    engine::WaitSeconds wait{delay};
    co_await wait;
  }
  while (self) {
    const float alpha = random.Range(0.5f, 1.0f);
    const float offset = random.Range(-0.1f, 0.1f);
    const float duration = random.Range(0.8f, 1.2f);
    // A sway starts where the last one ended, so nothing jumps, but aims relative to the anchor,
    // so offsets do not add up: with anchor y 2 and offset -0.1 it ends at 1.9, whatever came
    // before.
    const engine::Vec3 from = self->tf_->localPosition();
    const engine::Vec3 to{self->anchor_.x, self->anchor_.y + offset, self->anchor_.z};
    const engine::Color start = self->rd_ ? self->rd_->color : engine::Color::White();
    for (float elapsed = 0;;) {
      co_await engine::WaitFrames{1};
      if (!self) co_return;
      elapsed += engine::Time::deltaTime();
      const float t = std::clamp((elapsed + kSlack) / duration, 0.0f, 1.0f);
      const float k = Ease::easeInOutQuad(0, 1, t);
      self->tf_->setLocalPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k});
      if (auto* rd = self->rd_)
        rd->color = {start.r + (1 - start.r) * k, start.g + (1 - start.g) * k, start.b + (1 - start.b) * k,
                     start.a + (alpha - start.a) * k};
      if (t >= 1) break;
    }
  }
}

}  // namespace kv
