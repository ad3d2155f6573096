/*
 * Drives the slider and a coloured overlay marking the span between the previous and the new
 * value. SetValue keeps lastValue as the base for the next change, places the overlay over the
 * difference and starts ShrinkOverlay, replacing one still running.
 */
#include "hud/dashboard/KvuGauge.h"

#include <algorithm>
#include <cmath>

#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

float KvuGauge::Stepped(float rate) {
  // The default rounding mode takes halves to even: a rate of 0.5 gives 4.5, rounded to 4, and so
  // 7/16.
  const float n = std::nearbyint(9 * std::clamp(rate, 0.f, 1.f));
  return (n + 3) / 16.f;
}

void KvuGauge::OnGettingOutPool() {
  gaugeRoutine.Stop();
  if (overlay) overlay->gameObject().SetActive(false);
}

void KvuGauge::SetValue(int total, int current, bool easing) {
  SetValue(total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.f, easing);
}

void KvuGauge::SetValue(float value, bool easing) {
  if (slider) slider->SetValueWithoutNotify(value);
  if (!overlay) {
    lastValue = value;
    return;
  }
  // Without easing the value just becomes the base for the next eased change.
  if (!easing) {
    lastValue = value;
    overlay->gameObject().SetActive(false);
    return;
  }
  const float width = rt() ? rt()->size().x : 0;
  const float d = (lastValue - value) * width;
  lastValue = value;
  // Changes under one unit wide show no overlay, yet lastValue has already moved, so small steps
  // do not add up.
  if (std::fabs(d) < 1) return;
  engine::RectTransform* o = engine::RectOf(*overlay);
  const float height = o->sizeDelta.y;
  // At width 200, going from 0.8 to 0.5 gives d = 60 and covers 100 to 160. Going back gives d =
  // -60 and covers the same span, hung from its right end. The pivot sits at the new value either
  // way, so the overlay shrinks towards it.
  if (d >= 0) {
    // What was lost: white, from the new value to the right.
    o->anchorMin = o->anchorMax = o->pivot = {0, 0.5f};
    o->anchoredPosition = {width * value, 0};
    o->sizeDelta = {d, height};
    overlay->color = engine::Color::White();
  } else {
    // What was gained: the foreground lightened, from the new value to the left.
    o->anchorMin = o->anchorMax = o->pivot = {1, 0.5f};
    o->anchoredPosition = {-(1 - value) * width, 0};
    o->sizeDelta = {-d, height};
    const engine::Color f = foreground ? foreground->color : engine::Color::White();
    overlay->color = {f.r + 0.8f, f.g + 0.8f, f.b + 0.8f, 1};
  }
  overlay->gameObject().SetActive(true);
  gaugeRoutine.Stop();
  gaugeRoutine = StartRoutine(ShrinkOverlay(o, overlayDelay, overlayDuration));
}

engine::Routine KvuGauge::ShrinkOverlay(engine::RectTransform* overlay, float delay, float duration) {
  co_await engine::WaitSeconds{delay};
  const float height = overlay->sizeDelta.y;
  engine::Routine shrink = TweenExtensions::ScaleTo(overlay, EaseType::easeOutQuad, duration, engine::Vec2{0, height});
  co_await shrink;
}

}  // namespace kv
