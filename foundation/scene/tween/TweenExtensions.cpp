/*
 * Builds the animation routines for plain scene objects and for bare callbacks. The public
 * overloads reduce their receiver to a weak GameObject handle, or ignore it, and pass on to the
 * loops in the unnamed namespace. Position, scale and rotation run through EaseValue, which ends
 * when the target is gone; callback-only eases run through RunEaseLoop, which watches no target.
 * Bubble and bounce are composed by awaiting those inner routines.
 */
#include "foundation/scene/tween/TweenExtensions.h"

#include <algorithm>

#include "foundation/scene/ease/EaseRunner.h"
#include "foundation/scene/tween/EaseLoop.h"

namespace kv {

using engine::GameObject;
using engine::Routine;
using engine::Vec2;
using engine::Vec3;
using tween_detail::EaseValue;
using tween_detail::Lerp;
using tween_detail::OwnerOf;

namespace {

// Each frame's position is computed from the captured start, not from the current position, so
// anything else that moves the object during the tween is overwritten.
Routine LocalPosition(engine::Weak<GameObject> target, EaseType easeType, float duration, Vec3 to,
                      TweenExtensions::OnEase onEase, TweenExtensions::OnDone onDone) {
  return EaseValue(
      target, easeType, duration, true, to, [](GameObject& g) { return g.transform().localPosition(); },
      [](GameObject& g, Vec3 a, Vec3 b, float f) { g.transform().setLocalPosition(Lerp(a, b, f)); },
      std::move(onEase), std::move(onDone));
}

Routine LocalScale(engine::Weak<GameObject> target, EaseType easeType, float duration, Vec3 to, bool scaled,
                   TweenExtensions::OnEase onUpdate, TweenExtensions::OnDone onDone) {
  return EaseValue(
      target, easeType, duration, scaled, to, [](GameObject& g) { return g.transform().localScale(); },
      [](GameObject& g, Vec3 a, Vec3 b, float f) { g.transform().setLocalScale(Lerp(a, b, f)); },
      std::move(onUpdate), std::move(onDone));
}

// Angles are interpolated as plain numbers. To turn the short way from 350 to 10 degrees, pass
// 370: half way is then 360 instead of 180.
Routine LocalRotation(engine::Weak<GameObject> target, EaseType easeType, float duration, float to) {
  return EaseValue(
      target, easeType, duration, true, to, [](GameObject& g) { return g.transform().localRotation(); },
      [](GameObject& g, float a, float b, float f) { g.transform().setLocalRotation(Lerp(a, b, f)); }, {}, {});
}

// Null becomes an empty handle, so a tween on a null receiver ends at its first step and calls
// neither callback.
engine::Weak<GameObject> OwnerOf(engine::Component* c) { return c ? c->gameObject().WeakSelf() : engine::Weak<GameObject>(); }
engine::Weak<GameObject> OwnerOf(GameObject* g) { return g ? g->WeakSelf() : engine::Weak<GameObject>(); }

// There is no target to check, so a callback that touches a scene object has to make sure itself
// that the object still exists. The factor is passed on unclamped, and overshooting curves can go
// outside 0 to 1.
Routine RunEaseLoop(EaseType easeType, float duration, TweenExtensions::OnEase onEase, TweenExtensions::OnDone onDone,
                    bool scaled) {
  EaseRunner runner(easeType, duration);
  while (runner.IsPlaying()) {
    float f = runner.Run(scaled);
    if (onEase) onEase(f);
    co_await engine::WaitFrames{1};
  }
  if (onDone) onDone();
}

// Maps linear progress p to a scale: 1 to m in the first half, m back to 1 in the second. x eases
// in while y eases out, so y runs ahead of x. With m = (1.2, 0.8) and p = 0.25, u is 0.5, the
// eased factors are 0.25 and 0.75, and the scale is (1.05, 0.85). Both branches meet at m when p
// is 0.5.
Vec3 BubbleScale(Vec2 m, float p) {
  if (p < 0.5f) {
    float u = 2 * p;
    return {1 + Ease::easeInQuad(0, 1, u) * (m.x - 1), 1 + Ease::easeOutQuad(0, 1, u) * (m.y - 1), 1};
  }
  float u = 2 * (p - 0.5f);
  return {m.x + Ease::easeInQuad(0, 1, u) * (1 - m.x), m.y + Ease::easeOutQuad(0, 1, u) * (1 - m.y), 1};
}

// Awaited routines are built into locals first: g++ 12 destroys temporaries of a co_await
// expression twice when the suspended frame is destroyed (a routine stopped mid-way).
Routine BubbleLoop(Vec2 magnitude, TweenExtensions::OnScale onEase, TweenExtensions::OnDone onDone, float duration) {
  // onEase is copied into the lambda, not moved, because it is called once more after the loop.
  TweenExtensions::OnEase toScale = [magnitude, onEase](float p) {
    if (onEase) onEase(BubbleScale(magnitude, p));
  };
  // The inner loop gets no onDone, so that the closing unit scale below is delivered before the
  // caller's onDone.
  Routine ease = RunEaseLoop(EaseType::linear, duration, std::move(toScale), {}, true);
  co_await ease;
  if (onEase) onEase(Vec3{1, 1, 1});
  if (onDone) onDone();
}

Routine BounceLoop(engine::Weak<GameObject> target) {
  struct Step {
    float scale;
    EaseType type;
  };
  static constexpr Step kSteps[] = {{0.9f, EaseType::easeOutQuad},
                                    {1.08f, EaseType::easeInQuad},
                                    {0.94f, EaseType::easeOutQuad},
                                    {1.02f, EaseType::easeInQuad},
                                    {1.f, EaseType::easeOutQuad}};
  // Each step reads its start afresh and so continues from the scale the previous one left. The
  // first starts from whatever scale the object has, but the last ends at 1: an object at scale 2
  // does not get its 2 back.
  for (const Step& s : kSteps) {
    Routine step = LocalScale(target, s.type, 0.1f, Vec3{s.scale, s.scale, s.scale}, true, {}, {});
    co_await step;
  }
}

// The routine is taken by value, so this coroutine's frame owns it for as long as it is awaited.
Routine WaitDoneLoop(Routine routine, TweenExtensions::OnDone onDone) {
  co_await routine;
  if (onDone) onDone();
}

}  // namespace

Routine TweenExtensions::MoveTo(engine::Transform* v, EaseType easeType, float duration, Vec3 to, OnEase onEase,
                                OnDone onDone) {
  // The weak handle is taken at the call, not at the first step, so an object destroyed before the
  // routine starts is noticed too.
  return LocalPosition(OwnerOf(v), easeType, duration, to, std::move(onEase), std::move(onDone));
}
Routine TweenExtensions::MoveTo(engine::Component* v, EaseType easeType, float duration, Vec3 to) {
  return LocalPosition(OwnerOf(v), easeType, duration, to, {}, {});
}
Routine TweenExtensions::MoveTo(GameObject* v, EaseType easeType, float duration, Vec3 to) {
  return LocalPosition(OwnerOf(v), easeType, duration, to, {}, {});
}

Routine TweenExtensions::ScaleTo(engine::Transform* v, EaseType easeType, float duration, Vec3 to, OnDone onDone,
                                 OnEase onUpdate) {
  // The callbacks change places here: this overload takes onDone first, LocalScale takes the
  // per-frame callback first.
  return LocalScale(OwnerOf(v), easeType, duration, to, true, std::move(onUpdate), std::move(onDone));
}
Routine TweenExtensions::ScaleTo(engine::Component* v, EaseType easeType, float duration, Vec3 to) {
  return LocalScale(OwnerOf(v), easeType, duration, to, true, {}, {});
}
Routine TweenExtensions::ScaleTo(GameObject* v, EaseType easeType, float duration, Vec3 to, bool scaled) {
  return LocalScale(OwnerOf(v), easeType, duration, to, scaled, {}, {});
}

Routine TweenExtensions::RotationTo(engine::Component* v, EaseType easeType, float duration, float toDegrees) {
  return LocalRotation(OwnerOf(v), easeType, duration, toDegrees);
}
Routine TweenExtensions::RotationTo(GameObject* v, EaseType easeType, float duration, float toDegrees) {
  return LocalRotation(OwnerOf(v), easeType, duration, toDegrees);
}

// The component is never looked at, so its destruction does not by itself end this loop.
Routine TweenExtensions::RunEase(engine::Component*, EaseType easeType, float duration, OnEase onEase, OnDone onDone,
                                 bool scaled) {
  return RunEaseLoop(easeType, duration, std::move(onEase), std::move(onDone), scaled);
}
Routine TweenExtensions::RunEaseUnscaled(engine::Component*, EaseType easeType, float duration, OnEase onEase,
                                         OnDone onDone) {
  // The false selects unscaled time.
  return RunEaseLoop(easeType, duration, std::move(onEase), std::move(onDone), false);
}

Routine TweenExtensions::RunBubble(engine::Component*, Vec2 magnitude, OnScale onEase, OnDone onDone, float duration) {
  return BubbleLoop(magnitude, std::move(onEase), std::move(onDone), duration);
}

Routine TweenExtensions::TweenBounce(engine::Component* v) { return BounceLoop(OwnerOf(v)); }

Routine TweenExtensions::WaitDone(engine::Component*, Routine routine, OnDone onDone) {
  return WaitDoneLoop(std::move(routine), std::move(onDone));
}

void TweenExtensions::PlayOnce(engine::Component*, const engine::RoutineHandle& handle) { handle.Stop(); }

}  // namespace kv
