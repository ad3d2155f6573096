// The world-rendering forms of TweenExtensions.
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "foundation/scene/tween/EaseLoop.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

using engine::Color;
using engine::Routine;
using tween_detail::Clamp01;
using tween_detail::EaseValue;
using tween_detail::Lerp;

namespace {

// Has its own loop because EaseValue works on engine::Weak, while a material is tracked by
// std::weak_ptr. It ends without writing when the material is already gone.
Routine Tint(std::weak_ptr<engine::Material> target, EaseType easeType, float duration, Color to) {
  static constexpr const char* kProperty = "_TintColor";
  auto m = target.lock();
  if (!m) co_return;
  const Color from = m->GetColor(kProperty);
  m.reset();  // not kept alive across frames
  EaseRunner runner(easeType, duration);
  while (runner.IsPlaying()) {
    float f = runner.Run(true);
    auto live = target.lock();
    if (!live) co_return;
    live->SetColor(kProperty, Lerp(from, to, Clamp01(f)));
    co_await engine::WaitFrames{1};
  }
}

}  // namespace

Routine TweenExtensions::AlphaTo(engine::SpriteRenderer* v, EaseType easeType, float duration, float to) {
  // A null renderer gives an empty handle, and EaseValue then ends at its first step.
  auto target = v ? v->WeakSelf<engine::SpriteRenderer>() : engine::Weak<engine::SpriteRenderer>();
  return EaseValue(
      target, easeType, duration, true, to, [](engine::SpriteRenderer& r) { return r.color; },
      [](engine::SpriteRenderer& r, Color a, float b, float f) {
        // The end colour is the captured start with only alpha replaced: from alpha 1 to 0 at f =
        // 0.25, alpha is 0.75. Red, green and blue are rewritten from the start too, so colour
        // changes made elsewhere during the tween are lost.
        Color end = a;
        end.a = b;
        r.color = Lerp(a, end, f);
      },
      {}, {});
}

Routine TweenExtensions::TintColorTo(const std::shared_ptr<engine::Material>& v, EaseType easeType, float duration,
                                     Color to) {
  return Tint(v, easeType, duration, to);
}

}  // namespace kv
