/*
 * Drives the show as one long routine: Play returns Sequence, which awaits its main steps in turn
 * and starts the dust and the first brightening alongside them. PlayParticles takes motes from the
 * pool and lets each fly by itself. The steps share the core's material colour, and each ease
 * begins at the value where the previous one ended: 2 to 4, 4 to 1, then 1 to 1024.
 */
#include "presentation/bigbang/KvbCoreExp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "presentation/bigbang/KvbCoreDust.h"

namespace kv {

void KvbCoreExp::Awake() {
  if (dustPrefab) dustPrefab->gameObject().SetActive(false);
  if (core) core->setEnabled(false);
}

engine::Routine KvbCoreExp::Play() { return Sequence(WeakSelf<KvbCoreExp>()); }

engine::Routine KvbCoreExp::PlayParticles(float delay, float interval, int count, bool reverse) {
  return Particles(WeakSelf<KvbCoreExp>(), delay, interval, count, reverse);
}

void KvbCoreExp::SetCoreColor(float a) {
  // Alpha follows the brightness too. Values above 1 are intended: the burn ends at 1024.
  if (core) core->material()->SetColor("_Color", {a, a, a, a});
}

// The object may be destroyed during any wait, so self is tested again after each one before the
// next step uses it.
engine::Routine KvbCoreExp::Sequence(engine::Weak<KvbCoreExp> self) {
  if (!self) co_return;
  BeanContainer::LazyDI(self.Get());
  if (self->core) self->core->color = {0, 0, 0, 1};
  co_await engine::WaitSeconds{1};
  if (!self) co_return;

  if (self->core) self->core->setEnabled(true);
  TweenExtensions::OnEase rise = [self](float v) {
    const float c = std::clamp(v, 0.0f, 1.0f);
    if (self && self->core) self->core->color = {c, c, c, 1};
  };
  // Started without waiting, so the brightening runs together with the growth below, which lasts
  // the same 0.2 s.
  self->StartRoutine(TweenExtensions::RunEase(self.Get(), EaseType::easeOutQuad, 0.2f, std::move(rise)));
  if (self->core) {
    engine::Routine grow = TweenExtensions::ScaleTo(&self->core->transform(), EaseType::easeOutQuad, 0.2f, {1, 1, 1});
    co_await std::move(grow);
  }
  if (!self) co_return;

  // Runs beside the following steps: 0.1 s plus 40 ticks of 0.1 s is about 4.1 s, so the inflow
  // stops shortly before the swell ends.
  self->StartRoutine(self->PlayParticles(0.1f, 0.1f, 40, true));
  co_await engine::WaitSeconds{1};
  if (!self) co_return;

  // Swells from 2 to 4 with two wobbles on the way.
  TweenExtensions::OnEase pulse = [self](float v) {
    // The sine is 0 at both ends, giving exactly 2 and 4. In between the value can fall back: 3.36
    // at v = 0.625, but 3.25 at v = 0.875.
    const float a = std::pow(2.0f, (std::sin(4 * std::numbers::pi_v<float> * v) * 0.2f + 1) * v + 1);
    if (self) self->SetCoreColor(a);
  };
  engine::Routine swell = TweenExtensions::RunEase(self.Get(), EaseType::linear, 4, std::move(pulse));
  co_await std::move(swell);
  if (!self) co_return;

  if (self->animator) self->animator->CrossFade(kExplosion, 0, -1, 0);
  co_await engine::WaitSeconds{1};
  if (!self) co_return;

  // The 0.5 s delay outlasts the 0.25 s dimming, so the outward burst begins in the pause after
  // it.
  self->StartRoutine(self->PlayParticles(0.5f, 0.01f, 40, false));
  TweenExtensions::OnEase fall = [self](float v) {
    if (self) self->SetCoreColor(std::pow(2.0f, 2 - 2 * v));
  };
  engine::Routine dim = TweenExtensions::RunEase(self.Get(), EaseType::easeInQuad, 0.25f, std::move(fall));
  co_await std::move(dim);
  if (!self) co_return;
  co_await engine::WaitSeconds{0.4f};
  if (!self) co_return;

  TweenExtensions::OnEase burn = [self](float v) {
    if (!self) return;
    self->SetCoreColor(std::pow(2.0f, 10 * v));
    const float c = std::clamp(v, 0.0f, 1.0f);
    if (self->background) self->background->color = {c, c, c, 1};
  };
  engine::Routine white = TweenExtensions::RunEase(self.Get(), EaseType::easeInQuad, 0.2f, std::move(burn));
  co_await std::move(white);
}

// The count is of ticks, not motes: 40 ticks ask the pool for 120 motes. A missing prefab or
// pooler ends the routine, while a null mote is only skipped.
engine::Routine KvbCoreExp::Particles(engine::Weak<KvbCoreExp> self, float delay, float interval, int count, bool reverse) {
  co_await engine::WaitSeconds{delay};
  for (int i = 0; i < count; ++i) {
    co_await engine::WaitSeconds{interval};
    if (!self || !self->dustPrefab || !self->goPooler) co_return;
    for (int k = 0; k < 3; ++k) {
      auto* mote = self->goPooler->Get<KvbCoreDust>(self->dustPrefab, &self->gameObject());
      if (mote) mote->Play(reverse);
    }
  }
}

}  // namespace kv
