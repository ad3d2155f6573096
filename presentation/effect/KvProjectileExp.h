// Explosions: an animator effect that also shakes the game camera (KvProjectileExp), and one that
// besides flashes its 2D light (KvProjectileExpL): up to the flash colour in 0.05 s, back to dark in
// 0.15 s, both easeInQuad in game time.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "presentation/effect/KvPxEffectAnimator.h"

namespace engine {
class Light2D;
}

namespace kv {

class KvCamera;

class KvProjectileExp : public KvPxEffectAnimator {
 public:
  // Shake magnitude (none at 0 or below), duration in seconds and wave count.
  float _shakeM = 0;
  float _shakeD = 0;
  int _shakeW = 0;

  void Play() override;

 protected:
  // The world scene's camera, when a world scene runs.
  KvCamera* camera() const;
};

class KvProjectileExpL : public KvProjectileExp {
 public:
  static constexpr float kFlashUp = 0.05f;
  static constexpr float kFlashDown = 0.15f;
  static constexpr engine::Color kDark{1, 1, 1, 0};

  engine::Light2D* _light = nullptr;
  engine::Color _ligColor = engine::Color::White();

  void Play() override;

 private:
  static engine::Routine Flash(engine::Weak<KvProjectileExpL> self, engine::Color peak);

  engine::RoutineHandle lightRoutine_;
};

}  // namespace kv
