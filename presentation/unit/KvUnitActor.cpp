/*
 * Holds a unit's base look and passes it on to the body, if there is one. The setters store a
 * value and then apply it, while ApplyColor and ApplyTint only apply, so a flash can cover the
 * base tint without losing it. The routines run over several frames and hold the actor weakly,
 * because it may be destroyed before they end.
 */
#include "presentation/unit/KvUnitActor.h"

#include <algorithm>

#include "foundation/scene/tween/TweenExtensions.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

namespace {

constexpr engine::Color kFlash{1, 1, 1, 1};
constexpr float kFlashHold = 0.1f;
constexpr float kFlashFade = 0.1f;

// Linear in each channel: t = 0 gives a, t = 1 gives b. t is not limited here, so callers clamp
// it.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void KvUnitActor::LookAt(KvVec p) {
  const float x = pos().x;
  // Straight above or below: keep the side.
  if (p.x > x) SetFaceSide(KvUnitFaceSide::Right);
  else if (p.x < x) SetFaceSide(KvUnitFaceSide::Left);
}

void KvUnitActor::SetFaceSide(KvUnitFaceSide s) {
  if (s == side) return;
  side = s;
  if (KvUnitActorCore* c = core()) c->SetSide(s);
}

void KvUnitActor::SetBaseColor(engine::Color c) {
  baseColor = c;
  ApplyColor(c);
}

void KvUnitActor::SetBaseColor(engine::Color c, float opacity) {
  baseColor = c;
  // Must be stored before ApplyColor, which reads it.
  baseOpacity = opacity;
  ApplyColor(c);
}

void KvUnitActor::SetBaseTint(engine::Color c) {
  baseTint = c;
  ApplyTint(c);
}

void KvUnitActor::SetOpacity(float opacity) {
  baseOpacity = opacity;
  ApplyColor(baseColor);
}

void KvUnitActor::SetBaseAnimSpeed(float speed) {
  baseAnimSpeed = speed;
  if (KvUnitActorCore* c = core()) c->SetAnimSpeed(speed);
}

void KvUnitActor::ApplyColor(engine::Color c) {
  // The colour's own alpha is ignored; baseOpacity takes its place, so a colour with alpha 1 goes
  // out at 0.5 for a half-transparent unit.
  if (KvUnitActorCore* k = core()) k->SetColor({c.r, c.g, c.b, baseOpacity});
}

void KvUnitActor::ApplyTint(engine::Color c) {
  if (KvUnitActorCore* k = core()) k->SetTint(c);
}

engine::Routine KvUnitActor::SetOpacity(engine::Weak<KvUnitActor> self, EaseType easeType, float duration,
                                        float opacity) {
  KvUnitActor* actor = self.Get();
  if (!actor) co_return;
  // Read once, so that each step is measured from the same start: from 1 to 0.5, v = 0.5 gives
  // 0.75. The clamp keeps an overshooting ease from passing the target.
  const float from = actor->baseOpacity;
  TweenExtensions::OnEase step = [self, from, opacity](float v) {
    if (KvUnitActor* a = self.Get()) a->SetOpacity(from + std::clamp(v, 0.0f, 1.0f) * (opacity - from));
  };
  engine::Routine ease = TweenExtensions::RunEase(actor, easeType, duration, std::move(step));
  co_await ease;
}

engine::Routine KvUnitActor::PlayDamageEffect(engine::Weak<KvUnitActor> self) {
  KvUnitActor* actor = self.Get();
  if (!actor) co_return;
  actor->ApplyTint(kFlash);
  co_await engine::WaitSeconds{kFlashHold};
  // The actor may have gone during the wait, so the pointer from before it must not be reused.
  actor = self.Get();
  if (!actor) co_return;
  TweenExtensions::OnEase step = [self](float v) {
    // Reads baseTint at each step, so a tint changed during the fade is the one it ends on. With a
    // base red of 0, v = 0.25 gives 0.75.
    if (KvUnitActor* a = self.Get()) a->ApplyTint(Mix(kFlash, a->baseTint, std::clamp(v, 0.0f, 1.0f)));
  };
  engine::Routine ease = TweenExtensions::RunEase(actor, EaseType::linear, kFlashFade, std::move(step));
  co_await ease;
}

}  // namespace kv
