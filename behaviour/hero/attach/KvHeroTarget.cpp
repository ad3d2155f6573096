/*
 * Moves, sizes and fades the marker of the hero's target. For each shape traceRoutine holds
 * whichever routine owns the position: SetTarget replaces the trace with a glide, and the glide
 * hands back to a trace when it ends. Both ask GetTargetPosition every frame, so a moving or
 * cleared target needs no further call. Fading runs separately through opacityRoutine, and
 * KvHeroTargetMarker passes targets on to the rectangle and reacts to scripts.
 */
#include "behaviour/hero/attach/KvHeroTarget.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/hero/KvHero.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

using engine::Vec2;

namespace {

KvUnitActorCore* BodyOf(KvUnit* unit) { return unit ? dynamic_cast<KvUnitActorCore*>(unit->core()) : nullptr; }

Vec2 LerpVec(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

void SetAlpha(engine::SpriteRenderer* r, float a) {
  if (r) r->color.a = a;
}

}  // namespace

void KvHeroTarget::Awake() {
  engine::Transform* t = &transform();
  // Stops early if the chain of parents is shorter, which leaves parentTf null and positions
  // without the parent's offset.
  for (int i = 0; i < 3 && t; ++i) t = t->parent();
  parentTf = t;
}

// Turns the target's world position into the marker's local space. A target at (5, 3) with an
// anchor of (0, 1) and a parent at (2, 2) gives (3, 2). The out-of-view point is returned as it
// is, with no offset taken off.
Vec2 KvHeroTarget::GetTargetPosition() const {
  if (!target) return kAway;
  const KvVec p = target->pos();
  Vec2 at{p.x, p.y};
  if (KvUnitActorCore* body = BodyOf(target)) at = at + body->targetAnchor;
  if (parentTf) {
    const engine::Vec3 base = parentTf->localPosition();
    at = at - Vec2{base.x, base.y};
  }
  return at;
}

// Expects target to hold the new unit already. With no previous target the marker is waiting far
// out of view, so starting at the new target avoids a long sweep across the screen.
Vec2 KvHeroTarget::GlideStart(KvUnit* previous) const {
  if (!previous || !BodyOf(previous)) return GetTargetPosition();
  const engine::Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

engine::Routine KvHeroTarget::TraceTarget(engine::Weak<KvHeroTarget> self) {
  while (true) {
    // Fetched again after every wait, since the marker may have been destroyed in between.
    KvHeroTarget* t = self.Get();
    if (!t) co_return;
    const Vec2 p = t->GetTargetPosition();
    t->transform().setLocalPosition({p.x, p.y, 0});
    co_await engine::WaitFrames{1};
  }
}

engine::Routine KvHeroTarget::Glide(engine::Weak<KvHeroTarget> self, Vec2 start, Vec2 startSize, Vec2 endSize) {
  EaseRunner runner(EaseType::easeInOutQuad, kGlide);
  while (runner.IsPlaying()) {
    const float t = std::clamp(runner.Run(), 0.f, 1.f);
    KvHeroTarget* m = self.Get();
    if (!m) co_return;
    // The end point is read anew each frame, so the glide closes in on a target that keeps moving.
    const Vec2 p = LerpVec(start, m->GetTargetPosition(), t);
    m->transform().setLocalPosition({p.x, p.y, 0});
    m->ApplySize(LerpVec(startSize, endSize, t));
    co_await engine::WaitFrames{1};
  }
  // Stored in the same handle as the glide, so the next SetTarget can stop the trace too.
  if (KvHeroTarget* m = self.Get()) m->traceRoutine = m->StartRoutine(TraceTarget(self));
}

engine::Routine KvHeroTarget::Fade(engine::Weak<KvHeroTarget> self, float from, float to, float duration, bool in) {
  EaseRunner runner(in ? EaseType::easeOutQuad : EaseType::easeInQuad, duration);
  while (runner.IsPlaying()) {
    const float t = std::clamp(runner.Run(), 0.f, 1.f);
    KvHeroTarget* m = self.Get();
    if (!m) co_return;
    // The field remembers how far the fade got, so a Hide during a Show starts from the opacity
    // reached and doesn't jump.
    m->opacity = from + (to - from) * t;
    m->ApplyOpacity(m->opacity);
    co_await engine::WaitFrames{1};
  }
}

// ---- the rectangle ----

void KvHeroTargetRect::OnEnable() {
  pulseRoutine_ = StartRoutine(Pulse(WeakSelf<KvHeroTargetRect>()));
  traceRoutine = StartRoutine(TraceTarget(WeakSelf<KvHeroTarget>()));
}

void KvHeroTargetRect::SetTarget(KvUnit* unit) {
  KvUnit* previous = target;
  target = unit;
  // A cleared target needs no glide, as the running routine reads target itself and heads out of
  // view. Setting the same unit again leaves a glide in progress alone.
  if (!unit || unit == previous) return;
  traceRoutine.Stop();
  KvUnitActorCore* body = BodyOf(unit);
  const Vec2 endSize = body ? body->targetSize : Vec2{1, 1};
  // Starts from the present targetSize, which may be half-way between two units if the last glide
  // was cut short.
  traceRoutine = StartRoutine(Glide(WeakSelf<KvHeroTarget>(), GlideStart(previous), targetSize, endSize));
}

void KvHeroTargetRect::PlaceCorners() {
  // A size of 2 by 1 with a margin of 0.1 puts the corners at 1.1 across and 0.6 up or down from
  // the centre.
  const Vec2 h{targetSize.x / 2 + margin, targetSize.y / 2 + margin};
  if (tl) tl->transform().setLocalPosition({-h.x, h.y, 0});
  if (tr) tr->transform().setLocalPosition({h.x, h.y, 0});
  if (bl) bl->transform().setLocalPosition({-h.x, -h.y, 0});
  if (br) br->transform().setLocalPosition({h.x, -h.y, 0});
}

// Swings the margin from 0.1 to 0.2 and back in half a second, without end. Its PlaceCorners call
// each frame is also what makes a size set by the glide visible.
engine::Routine KvHeroTargetRect::Pulse(engine::Weak<KvHeroTargetRect> self) {
  while (true) {
    for (bool out : {true, false}) {
      EaseRunner runner(out ? EaseType::easeOutQuad : EaseType::easeInQuad, kPulseHalf);
      const float from = out ? kMarginLow : kMarginHigh, to = out ? kMarginHigh : kMarginLow;
      while (runner.IsPlaying()) {
        const float t = std::clamp(runner.Run(), 0.f, 1.f);
        KvHeroTargetRect* r = self.Get();
        if (!r) co_return;
        r->margin = from + (to - from) * t;
        r->PlaceCorners();
        co_await engine::WaitFrames{1};
      }
    }
  }
}

void KvHeroTargetRect::ApplyOpacity(float a) {
  for (engine::SpriteRenderer* r : {tl, tr, bl, br}) SetAlpha(r, a);
}

void KvHeroTargetRect::Show(float duration) {
  opacityRoutine.Stop();
  opacityRoutine = StartRoutine(Fade(WeakSelf<KvHeroTarget>(), opacity, 1, duration, true));
}

void KvHeroTargetRect::Hide(float duration) {
  opacityRoutine.Stop();
  opacityRoutine = StartRoutine(Fade(WeakSelf<KvHeroTarget>(), opacity, 0, duration, false));
}

// ---- the arrow ----

void KvHeroTargetArrow::OnEnable() { traceRoutine = StartRoutine(TraceTarget(WeakSelf<KvHeroTarget>())); }

void KvHeroTargetArrow::SetTarget(KvUnit* unit) {
  KvUnit* previous = target;
  target = unit;
  if (!unit || unit == previous) return;
  traceRoutine.Stop();
  // The sizes are placeholders, because the arrow doesn't override ApplySize.
  traceRoutine = StartRoutine(Glide(WeakSelf<KvHeroTarget>(), GlideStart(previous), {1, 1}, {1, 1}));
}

void KvHeroTargetArrow::ApplyOpacity(float a) { SetAlpha(arrow, a); }

void KvHeroTargetArrow::Show(float duration) {
  opacityRoutine.Stop();
  opacityRoutine = StartRoutine(Fade(WeakSelf<KvHeroTarget>(), opacity, 1, duration, true));
}

void KvHeroTargetArrow::Hide(float duration) {
  opacityRoutine.Stop();
  opacityRoutine = StartRoutine(Fade(WeakSelf<KvHeroTarget>(), opacity, 0, duration, false));
}

// ---- the marker ----

void KvHeroTargetMarker::Boot(KvHero& hero) {
  current = rectTarget;
  // The old listeners must leave the old bus before bus_ is pointed at the new one.
  if (bus_) bus_->onScriptPlayStart.RemoveAll(this);
  if (bus_) bus_->onScriptPlayDone.RemoveAll(this);
  bus_ = hero.ws() ? &hero.ws()->eventBus() : nullptr;
  if (bus_) {
    bus_->onScriptPlayStart.Add(this, [this](const RuleScript*) { OnScriptPlayStart(); });
    bus_->onScriptPlayDone.Add(this, [this](const RuleScript*) { OnScriptPlayDone(); });
  }
  KvHero* h = &hero;
  // The target is read when the delay ends, so one chosen shortly after boot is picked up.
  SceneObjectExtensions::RunAfter(this, kFirstTargetDelay, [this, h] {
    if (rectTarget && h->actor) rectTarget->SetTarget(h->target);
  });
}

void KvHeroTargetMarker::SetTarget(KvUnit* unit) {
  if (rectTarget) rectTarget->SetTarget(unit);
}

void KvHeroTargetMarker::OnScriptPlayStart() {
  if (anchor) anchor->setLocalPosition({0, kScriptLift, 0});
}

void KvHeroTargetMarker::OnScriptPlayDone() {
  if (anchor) anchor->setLocalPosition({0, 0, 0});
}

void KvHeroTargetMarker::OnDestroy() {
  if (bus_) {
    bus_->onScriptPlayStart.RemoveAll(this);
    bus_->onScriptPlayDone.RemoveAll(this);
  }
  bus_ = nullptr;
}

}  // namespace kv
