/*
 * Adds a camera shake to a clip effect and, in the L variant, a light flash driven by a routine.
 * The L variant's Play runs the base Play first for clip and shake, then replaces its previous
 * flash, so one routine at a time writes the light.
 */
#include "presentation/effect/KvProjectileExp.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Light2D.h"
#include "foundation/scene/ease/Ease.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

namespace {

engine::Color Mix(engine::Color a, engine::Color b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

float Eased(double elapsed, float duration) {
  // A zero duration counts as finished, which avoids the division. Halfway through, t = 0.5 eases
  // to 0.25, so 0.025 s into the rise a peak alpha of 0.9 gives 0.225.
  const float t = duration > 0 ? static_cast<float>(elapsed / duration) : 1.f;
  return std::clamp(Ease::easeInQuad(0, 1, std::clamp(t, 0.f, 1.f)), 0.f, 1.f);
}

}  // namespace

KvCamera* KvProjectileExp::camera() const {
  IWorldPresenter* presenters = worldService ? worldService->presenters : nullptr;
  return presenters ? presenters->mainCam() : nullptr;
}

void KvProjectileExp::Play() {
  KvPxEffectAnimator::Play();
  if (_shakeM <= 0) return;
  if (KvCamera* cam = camera()) cam->PlayShake(_shakeM, _shakeD, _shakeW);
}

void KvProjectileExpL::Play() {
  if (_light) _light->color = kDark;
  KvProjectileExp::Play();
  if (!_light) return;
  lightRoutine_.Stop();
  lightRoutine_ = StartRoutine(Flash(WeakSelf<KvProjectileExpL>(), _ligColor));
}

// Timed from the start rather than by summed frames, so the flash ends 0.2 s after it began
// whatever the frame rate.
engine::Routine KvProjectileExpL::Flash(engine::Weak<KvProjectileExpL> self, engine::Color peak) {
  const double start = engine::Time::time();
  while (true) {
    KvProjectileExpL* fx = self.Get();
    if (!fx || !fx->_light) co_return;
    const double elapsed = engine::Time::time() - start;
    // The epsilon makes a frame that lands a rounding error before a boundary count as past it.
    // The fall may then start with a slightly negative time, which Eased clamps to 0.
    const double reached = elapsed + engine::detail::kTimeEpsilon;
    if (reached < kFlashUp) {
      fx->_light->color = Mix(kDark, peak, Eased(elapsed, kFlashUp));
    } else if (reached < kFlashUp + kFlashDown) {
      fx->_light->color = Mix(peak, kDark, Eased(elapsed - kFlashUp, kFlashDown));
    } else {
      fx->_light->color = kDark;
      co_return;
    }
    co_await engine::WaitFrames{1};
  }
}

}  // namespace kv
