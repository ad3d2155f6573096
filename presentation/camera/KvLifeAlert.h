// The low-life screen alert: a canvas whose group alpha pulses while the hero's life is low.
// The canvas is off whenever the alert is neither pulsing nor fading out.
#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace kv {

class KvLifeAlert : public engine::Component {
public:
  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* cg = nullptr;
  engine::RoutineHandle colorRoutine;

  void TurnOnLifeAlert();
  void TurnOffLifeAlert();

  static constexpr float kPulseHalf = 0.5f;
  static constexpr float kFadeOut = 0.25f;

protected:
  void Awake() override;

private:
  static engine::Routine Pulse(engine::Weak<KvLifeAlert> self);
  static engine::Routine FadeAway(engine::Weak<KvLifeAlert> self);
};

}  // namespace kv
