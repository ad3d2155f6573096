/*
 * Shows and hides the hero's small extras by switching their game objects on and off. The timed
 * ones run as routines or delayed calls that hold only a weak handle, so they end quietly if the
 * component goes away during a wait. The carried icon and the pickaxe keep the handle of their
 * running routine and stop it before starting another.
 */
#include "behaviour/hero/attach/KvHeroParts.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/hero/KvHero.h"

namespace kv {

using engine::Color;

namespace {

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// ---- carried material ----

void KvHeroCarry::Awake() { BeanContainer::LazyDI(this); }

void KvHeroCarry::Show(int materialCode) {
  if (!matIcon) return;
  if (spritePooler) matIcon->sprite = spritePooler->GetMaterial(materialCode);
  matIcon->gameObject().SetActive(true);
  // A fade still running would write the same colour every frame, so it is stopped before the new
  // one starts.
  showRoutine.Stop();
  showRoutine = StartRoutine(FadeTo(WeakSelf<KvHeroCarry>(), Color::White(), true));
}

void KvHeroCarry::Hide() {
  if (!matIcon) return;
  showRoutine.Stop();
  showRoutine = StartRoutine(FadeTo(WeakSelf<KvHeroCarry>(), {1, 1, 1, 0}, false));
}

// Blends from the icon's present colour to the given one: from alpha 0.4 towards 1, an eased
// progress of 0.5 gives 0.7.
engine::Routine KvHeroCarry::FadeTo(engine::Weak<KvHeroCarry> self, Color to, bool in) {
  const Color from = self && self->matIcon ? self->matIcon->color : to;
  EaseRunner runner(in ? EaseType::easeOutQuad : EaseType::easeInQuad, kFade);
  while (runner.IsPlaying()) {
    const float t = std::clamp(runner.Run(), 0.f, 1.f);
    KvHeroCarry* c = self.Get();
    if (!c || !c->matIcon) co_return;
    c->matIcon->color = Mix(from, to, t);
    co_await engine::WaitFrames{1};
  }
  KvHeroCarry* c = self.Get();
  // Only a completed fade-out switches the icon off. A Show in between stops that routine before
  // it gets here, so the icon stays active.
  if (c && c->matIcon && !in) c->matIcon->gameObject().SetActive(false);
}

// ---- level-up flash ----

void KvHeroLevelUp::Play() {
  gameObject().SetActive(true);
  StartRoutine(Flash(WeakSelf<KvHeroLevelUp>()));
}

engine::Routine KvHeroLevelUp::Flash(engine::Weak<KvHeroLevelUp> self) {
  if (!self) co_return;
  if (self->sprite) self->sprite->color = Color::White();
  EaseRunner rise(EaseType::easeInQuad, kRise);
  EaseRunner fade(EaseType::easeInQuad, kFade);
  float elapsed = 0;
  while (rise.IsPlaying()) {
    KvHeroLevelUp* l = self.Get();
    if (!l) co_return;
    const float t = std::clamp(rise.Run(), 0.f, 1.f);
    if (l->anchor) l->anchor->setLocalPosition({0, t, 0});
    // Fading begins 0.5 s into the rise and takes 0.5 s, matching the 1 s rise. The small
    // tolerance lets a sum of frame times that rounds to just under 0.5 count as reached.
    if (elapsed + 1e-5f >= kFadeDelay && l->sprite) l->sprite->color.a = 1 - std::clamp(fade.Run(), 0.f, 1.f);
    elapsed += engine::Time::deltaTime();
    co_await engine::WaitFrames{1};
  }
  if (KvHeroLevelUp* l = self.Get()) l->gameObject().SetActive(false);
}

// ---- pickaxe swing ----

void KvHeroPickaxe::Play(float speed, float length) {
  gameObject().SetActive(true);
  if (animator) {
    animator->speed = speed;
    animator->CrossFade(kPlayState, 0);
  }
  // Without this, the timer of an earlier swing would hide the new one too soon.
  routine.Stop();
  routine = SceneObjectExtensions::RunAfter(this, speed * length, [self = WeakSelf<KvHeroPickaxe>()] {
    if (self) self->Stop();
  });
}

void KvHeroPickaxe::Stop() { gameObject().SetActive(false); }

// ---- death marker ----

void KvHeroRip::Boot(KvHero& hero) {
  // A hero who is already dead at boot gets the resting marker directly, without the appear clip.
  if (hero.IsDead()) PlayIdle();
  else Hide();
}

void KvHeroRip::PlayIdle() {
  gameObject().SetActive(true);
  if (animator) animator->CrossFade("Idle", 0);
}

void KvHeroRip::PlayAppear() {
  gameObject().SetActive(true);
  if (animator) animator->CrossFade("Appear", 0);
}

void KvHeroRip::Hide() { gameObject().SetActive(false); }

}  // namespace kv
