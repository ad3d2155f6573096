// The HUD's bar gauge (pooled): a slider with an overlay that shows what a change took away (white,
// right of the new value) or added (the foreground lightened, left of it), shrinking shortly after.
// Also the stepped form of the bag and experience gauges.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/scene/pool/GoItem.h"
#include "engine/ui/RectTransform.h"

namespace kv {

class KvuGauge : public GoItem {
public:
  static constexpr float kOverlayDelay = 0.1f;
  static constexpr float kOverlayDuration = 0.1f;

  // A fraction in [0, 1] shown in nine steps from 3/16 to 12/16: (round-half-even(9 r) + 3) / 16.
  static float Stepped(float rate);

  engine::Image* foreground = nullptr;
  engine::Image* overlay = nullptr;
  engine::Slider* slider = nullptr;
  float overlayDelay = kOverlayDelay;
  float overlayDuration = kOverlayDuration;
  float lastValue = 0;
  engine::RoutineHandle gaugeRoutine;

  // current / total (0 for a total of 0 or less).
  void SetValue(int total, int current, bool easing);
  void SetValue(float value, bool easing);
  engine::RectTransform* rt() const { return engine::RectOf(*this); }

  void OnGettingOutPool() override;

private:
  static engine::Routine ShrinkOverlay(engine::RectTransform* overlay, float delay, float duration);
};

}  // namespace kv
