// The one loop behind every eased tween: capture the start at the first step, then each frame write
// start + (end - start) * clamp(f, 0, 1) and hand f itself to the callback, until the runner stops
// playing; then onDone. A target that is gone ends the loop quietly (no onDone).
#pragma once
#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "foundation/scene/ease/EaseRunner.h"

namespace kv::tween_detail {

using OnEase = std::function<void(float)>;
using OnDone = std::function<void()>;

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline float Clamp01(float f) { return std::clamp(f, 0.f, 1.f); }

// read(T&) gives the start; write(T&, start, to, clampedF) applies one frame.
template <class T, class V, class Read, class Write>
engine::Routine EaseValue(engine::Weak<T> target, EaseType easeType, float duration, bool scaled, V to, Read read,
                          Write write, OnEase onEase, OnDone onDone) {
  T* t = target.Get();
  if (!t) co_return;
  auto from = read(*t);
  EaseRunner runner(easeType, duration);
  while (runner.IsPlaying()) {
    float f = runner.Run(scaled);
    t = target.Get();
    if (!t) co_return;
    write(*t, from, to, Clamp01(f));
    if (onEase) onEase(f);
    co_await engine::WaitFrames{1};
  }
  if (onDone) onDone();
}

inline engine::Weak<engine::GameObject> OwnerOf(engine::Transform* t) {
  return t ? t->gameObject().WeakSelf() : engine::Weak<engine::GameObject>();
}

}  // namespace kv::tween_detail
