/*
 * Plays a single mote: Play draws its path, speed and grey, starts a short brightening ease and
 * starts Fly, which moves it and hands it back to the pool. As motes are reused, Play sets
 * position, trail and colour afresh on each call.
 */
#include "presentation/bigbang/KvbCoreDust.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

void KvbCoreDust::Play(bool reverse) {
  BeanContainer::LazyDI(this);
  // The draws in this order: duration, distance (inwards only), angle, a second duration (inwards
  // only), grey.
  float duration = engine::Random::Range(0.45f, 0.75f);
  const float distance = reverse ? static_cast<float>(engine::Random::Range(2, 10)) : kOutDistance;
  const float angle = static_cast<float>(engine::Random::Range(0, 360)) * std::numbers::pi_v<float> / 180.0f;
  const engine::Vec3 p{distance * std::cos(angle), distance * std::sin(angle), 0};
  if (reverse) {
    transform().setLocalPosition(p);
    if (trd) trd->setEnabled(false);
    // Replaces the first draw so that the time grows with the distance: 4 units with a draw of 0.6
    // take 4 * 0.6 / 10 * 5 = 1.2 s.
    duration = distance * engine::Random::Range(0.45f, 0.75f) / 10 * 5;
  } else {
    transform().setLocalPosition({0, 0, 0});
    if (trd) {
      // Cleared after the jump to the centre, or a reused mote would drag a streak from its last
      // position.
      trd->Clear();
      trd->setEnabled(true);
    }
  }
  // One draw sets both the mote's final brightness and its trail: 0.5 gives an alpha of 0.4.
  const float g = engine::Random::Range(0.3f, 0.9f);
  if (trd) trd->material()->SetFloat("_Alpha", g * 0.8f);
  if (rd) {
    rd->color = {0, 0, 0, 1};
    engine::Weak<engine::SpriteRenderer> weak = rd->WeakSelf<engine::SpriteRenderer>();
    TweenExtensions::OnEase grey = [weak, g](float v) {
      if (!weak) return;
      const float c = std::clamp(v, 0.0f, 1.0f) * g;
      weak->color = {c, c, c, 1};
    };
    StartRoutine(TweenExtensions::RunEase(this, EaseType::easeOutQuad, 0.1f, std::move(grey)));
  }
  StartRoutine(Fly(WeakSelf<KvbCoreDust>(), reverse ? engine::Vec3{0, 0, 0} : p, duration));
}

engine::Routine KvbCoreDust::Fly(engine::Weak<KvbCoreDust> self, engine::Vec3 to, float duration) {
  engine::Routine move = TweenExtensions::MoveTo(&self->transform(), EaseType::easeInQuad, duration, to);
  co_await std::move(move);
  if (!self) co_return;
  if (self->trd) self->trd->Clear();
  if (self->goPooler) self->goPooler->Return(self.Get());
}

}  // namespace kv
