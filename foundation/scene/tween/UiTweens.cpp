// The user-interface forms of TweenExtensions.
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/tween/EaseLoop.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

using engine::Color;
using engine::RectTransform;
using engine::Routine;
using engine::Vec2;
using engine::Vec3;
using tween_detail::Clamp01;
using tween_detail::EaseValue;
using tween_detail::Lerp;

namespace {

template <class T>
engine::Weak<T> WeakOf(T* c) {
  // The template keyword is required because c has a dependent type; without it the < would be
  // parsed as a comparison.
  return c ? c->template WeakSelf<T>() : engine::Weak<T>();
}

// Width carries its sign in the sign of the local x scale.
float SignedWidth(const RectTransform& r) {
  // A size of 100 with a local x scale of -1 reads as -100.
  float w = r.size().x;
  return r.transform().localScale().x < 0 ? -w : w;
}

// The inverse of SignedWidth. Only the sign of the x scale changes, its magnitude is kept: width
// -40 at x scale 1.5 becomes width 40 at x scale -1.5. Zero width counts as positive. The height
// is written as given and never mirrors.
void ApplySignedSize(RectTransform& r, Vec2 size) {
  // Read anew at each call, so a scale magnitude changed elsewhere during the tween is preserved.
  Vec3 scale = r.transform().localScale();
  if (size.x < 0) {
    r.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, -size.x);
    if (scale.x > 0) scale.x = -scale.x;
  } else {
    r.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.x);
    if (scale.x < 0) scale.x = -scale.x;
  }
  r.SetSizeWithCurrentAnchors(engine::Axis::Vertical, size.y);
  r.transform().setLocalScale(scale);
}

// Unlike EaseValue, the inner ease does not know the target. If the rectangle goes away mid-way,
// only the position writes stop; onEase and onDone are still called. If it is gone at the first
// step, neither is.
Routine NestedMove(engine::Weak<RectTransform> target, EaseType easeType, Vec2 to, float duration,
                   TweenExtensions::OnEase onEase, TweenExtensions::OnDone onDone) {
  RectTransform* r = target.Get();
  if (!r) co_return;
  Vec2 from = r->anchoredPosition;
  // Built into locals before the co_await: g++ 12 destroys temporaries of a co_await expression
  // twice when the suspended frame is destroyed.
  TweenExtensions::OnEase write = [target, from, to, onEase](float f) {
    if (RectTransform* live = target.Get()) live->anchoredPosition = Lerp(from, to, Clamp01(f));
    if (onEase) onEase(f);
  };
  // r only selects the overload here; the lambda reaches the rectangle through the weak handle.
  Routine ease = TweenExtensions::RunEase(r, easeType, duration, std::move(write), {}, true);
  co_await ease;
  if (onDone) onDone();
}

Routine Wave(engine::Weak<RectTransform> target, int count, float power, float duration) {
  RectTransform* r = target.Get();
  if (!r) co_return;
  float elapsed = 0;
  // Every offset is added to this captured origin, so no error builds up over the frames.
  const Vec2 origin = r->anchoredPosition;
  // A duration of zero or less skips the loop, and with it the division by duration.
  while (elapsed < duration) {
    r = target.Get();
    if (!r) co_return;
    // With count 2 and duration 1, elapsed 0.125 is a quarter of the first wave, so the offset is
    // +power; at 0.25 it is back near zero.
    r->anchoredPosition = origin + Vec2{0, power * std::sin(elapsed / duration * Ease::DoublePi * count)};
    elapsed += engine::Time::deltaTime();
    co_await engine::WaitFrames{1};
  }
  // The last sample usually falls short of a full wave, so the origin is written back exactly.
  if ((r = target.Get())) r->anchoredPosition = origin;
}

}  // namespace

// Differs from the Vec2 overload in argument order as well: here duration comes before the
// destination. The z of `to` is dropped.
Routine TweenExtensions::MoveTo(RectTransform* v, EaseType easeType, float duration, Vec3 to, bool scaled,
                                OnEase onEase, OnDone onDone) {
  return EaseValue(
      WeakOf(v), easeType, duration, scaled, to.xy(), [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, Vec2 a, Vec2 b, float f) { r.anchoredPosition = Lerp(a, b, f); }, std::move(onEase),
      std::move(onDone));
}

Routine TweenExtensions::MoveTo(RectTransform* v, EaseType easeType, Vec2 toPos, float duration, OnEase onEase,
                                OnDone onDone) {
  return NestedMove(WeakOf(v), easeType, toPos, duration, std::move(onEase), std::move(onDone));
}

// Works on signed widths, so a tween can pass through zero and flip the rectangle: from 100 to
// -100 at f = 0.75 the value is -50, shown as 50 wide and mirrored.
Routine TweenExtensions::ScaleTo(RectTransform* v, EaseType easeType, float duration, Vec2 to, OnDone onDone,
                                 OnEase onUpdate) {
  return EaseValue(
      WeakOf(v), easeType, duration, true, to,
      [](RectTransform& r) { return Vec2{SignedWidth(r), r.size().y}; },
      [](RectTransform& r, Vec2 a, Vec2 b, float f) { ApplySignedSize(r, Lerp(a, b, f)); }, std::move(onUpdate),
      std::move(onDone));
}

Routine TweenExtensions::AlphaTo(engine::CanvasGroup* v, EaseType easeType, float duration, float to, OnDone onDone,
                                 bool scaled) {
  return EaseValue(
      WeakOf(v), easeType, duration, scaled, to, [](engine::CanvasGroup& g) { return g.alpha; },
      [](engine::CanvasGroup& g, float a, float b, float f) { g.alpha = Lerp(a, b, f); }, {}, std::move(onDone));
}

Routine TweenExtensions::AlphaTo(engine::Graphic* v, EaseType easeType, float duration, float to) {
  // Only the alpha moves: the end colour is the start colour with alpha `to`.
  return EaseValue(
      WeakOf(v), easeType, duration, true, to, [](engine::Graphic& g) { return g.color; },
      [](engine::Graphic& g, Color a, float b, float f) {
        // From alpha 0.8 to 0.2, half way gives 0.5. The other channels are written back from the
        // start colour each frame.
        Color end = a;
        end.a = b;
        g.color = Lerp(a, end, f);
      },
      {}, {});
}

// Moves all four channels, alpha included. Run together with AlphaTo on one graphic, both write
// the whole colour, and the later write in a frame wins.
Routine TweenExtensions::ColorTo(engine::Graphic* v, EaseType easeType, float duration, Color to) {
  return EaseValue(
      WeakOf(v), easeType, duration, true, to, [](engine::Graphic& g) { return g.color; },
      [](engine::Graphic& g, Color a, Color b, float f) { g.color = Lerp(a, b, f); }, {}, {});
}

// `to` is in the slider's own units, not a fraction: from 2 to 10 at f = 0.25 sets 4.
Routine TweenExtensions::ValueTo(engine::Slider* v, EaseType easeType, float duration, float to) {
  return EaseValue(
      WeakOf(v), easeType, duration, true, to, [](engine::Slider& s) { return s.value(); },
      [](engine::Slider& s, float a, float b, float f) { s.setValue(Lerp(a, b, f)); }, {}, {});
}

Routine TweenExtensions::WaveIt(RectTransform* v, int count, float power, float duration) {
  return Wave(WeakOf(v), count, power, duration);
}

}  // namespace kv
