// The game's orthographic camera: follows its targets through a 0.25 s moving average, eases to new
// targets, zooms, shakes its anchor, fades a black mask, and drives the engine camera's colour
// adjustments and the low-life alert. Each kind of animation (shake, zoom, fade, focus, saturation)
// runs at most once: starting one stops the running one of the same kind. Game time throughout.
//
// Scene setup: this object follows; `anchor` below it is what the shake moves; `cam` and `mask`
// sit under the anchor, so the shake moves the view and the mask with it.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/util/AverageFilter.h"
#include "model/combat/KvDamage.h"
#include "model/unit/KvUnit.h"

namespace engine {
class Camera;
class SpriteRenderer;
struct ColorAdjustments;
}  // namespace engine

namespace kv {

class KvICamRadar;
class KvLifeAlert;
class World;

class KvCamera : public engine::Component {
public:
  // Set up with the scene.
  engine::Camera* cam = nullptr;
  engine::Transform* anchor = nullptr;
  engine::SpriteRenderer* mask = nullptr;
  // The radar of the visible area; LateUpdate keeps its circle on the view's corners.
  KvICamRadar* radar = nullptr;
  KvLifeAlert* lifeAlert = nullptr;

  std::vector<KvICamTarget*> targets;
  // The rectangle the camera's centre stays in (world units); none lets it go anywhere. A side of
  // negative length holds the centre on its middle.
  std::optional<engine::Rect> camArea;
  float baseSize = 5;
  float shakeMagnitudeScaler = 1;
  bool ready = false;
  AverageFilterVector3 filter{kFilterWindow};
  // The engine camera's stage; null without a camera.
  engine::ColorAdjustments* colorAdjustments = nullptr;

  engine::RoutineHandle shakeRoutine, zoomRoutine, fadeRoutine, focusRoutine, saturationRoutine, sizeRoutine;

  float orthographicSize() const;

  void Boot(World* world);
  std::vector<KvICamTarget*> SetTarget(KvICamTarget* target, float easing);
  void SetTargets(const std::vector<KvICamTarget*>& list, float easing);
  void ResetEasing();
  // Where the camera aims: the mean focus position of the targets, the origin without any.
  engine::Vec3 TargetPosition() const;
  // The point pulled into camArea.
  engine::Vec3 ClampToArea(engine::Vec3 p) const;

  void Zoom(EaseType easeType, float duration, float zoom);
  void PlayZoomInAndBackEffect();

  void PlayShake(KvCamShake shake);
  void PlayShake(float magnitude, float duration, int waveCount);
  void PlayShakeAfter(KvCamShake shake, float delay);

  void FillBlack();
  void FadeOut(float duration);
  void FadeIn(float duration);

  void SetSaturation(float value, float easing);
  void SetColorFilter(engine::Color color);
  engine::Color GetColorFilter() const;
  void SetBackgroundColor(engine::Color color);
  engine::Vec2 GetScreenSize() const;

  void TurnOnLifeAlert();
  void TurnOffLifeAlert();

  static constexpr float kFilterWindow = 0.25f;
  static constexpr engine::Vec2 kMaskSize{30, 20};
  static constexpr float kFadeInDelay = 0.05f;
  // Canvas units per world unit of view height, halved to the orthographic size.
  static constexpr float kCanvasUnitsPerWorldUnit = 80;

protected:
  void Start() override;
  void LateUpdate() override;

private:
  void UpdatePosition();
  void FitRadar();
  void Follow(float easing);
  bool TrySetSize();
  void SetOrthographicSize(float size);

  float radarRange_ = 0;

  static engine::Routine SetHeroNextFrame(engine::Weak<KvCamera> self, World* world);
  static engine::Routine RetrySize(engine::Weak<KvCamera> self);
  static engine::Routine Focus(engine::Weak<KvCamera> self, float easing);
  static engine::Routine ZoomTo(engine::Weak<KvCamera> self, EaseType easeType, float duration, float size);
  static engine::Routine ZoomInAndBack(engine::Weak<KvCamera> self);
  static engine::Routine Shake(engine::Weak<KvCamera> self, float amplitude, float stepTime, int waves);
  static engine::Routine ShakeAfter(engine::Weak<KvCamera> self, KvCamShake shake, float delay);
  static engine::Routine FadeTo(engine::Weak<KvCamera> self, float delay, float duration, engine::Color to,
                                bool hideAtEnd);
  static engine::Routine SaturationTo(engine::Weak<KvCamera> self, float value, float easing);
};

}  // namespace kv
