// Ready-made animations: each returns a routine that the caller starts (usually on the component
// that owns the target) and may stop. The value written stays between start and end (overshooting
// curves are cut at the end); callbacks get the raw factor. The end value is written on two
// consecutive frames and onDone runs on the frame after. A stopped routine calls no onDone.
//
//   host->StartRoutine(TweenExtensions::MoveTo(&obj->transform(), EaseType::easeOutQuad, 0.5f, {0, 3, 0}));
#pragma once
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/scene/ease/Ease.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Material;
class RectTransform;
class Slider;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class TweenExtensions {
public:
  using OnEase = std::function<void(float)>;
  using OnDone = std::function<void()>;
  using OnScale = std::function<void(engine::Vec3)>;

  // Local position, scaled time.
  static engine::Routine MoveTo(engine::Transform* v, EaseType easeType, float duration, engine::Vec3 to,
                                OnEase onEase = {}, OnDone onDone = {});
  static engine::Routine MoveTo(engine::Component* v, EaseType easeType, float duration, engine::Vec3 to);
  static engine::Routine MoveTo(engine::GameObject* v, EaseType easeType, float duration, engine::Vec3 to);

  // Local scale.
  static engine::Routine ScaleTo(engine::Transform* v, EaseType easeType, float duration, engine::Vec3 to,
                                 OnDone onDone = {}, OnEase onUpdate = {});
  static engine::Routine ScaleTo(engine::Component* v, EaseType easeType, float duration, engine::Vec3 to);
  static engine::Routine ScaleTo(engine::GameObject* v, EaseType easeType, float duration, engine::Vec3 to,
                                 bool scaled = true);

  // Local z rotation in degrees, not wrapped (350 to 10 passes through 180).
  static engine::Routine RotationTo(engine::Component* v, EaseType easeType, float duration, float toDegrees);
  static engine::Routine RotationTo(engine::GameObject* v, EaseType easeType, float duration, float toDegrees);

  // Anchored position to (x, y) of `to`; real time unless scaled.
  static engine::Routine MoveTo(engine::RectTransform* v, EaseType easeType, float duration, engine::Vec3 to,
                                bool scaled = false, OnEase onEase = {}, OnDone onDone = {});
  // Anchored position over scaled time, through a nested RunEase.
  static engine::Routine MoveTo(engine::RectTransform* v, EaseType easeType, engine::Vec2 toPos, float duration,
                                OnEase onEase = {}, OnDone onDone = {});
  // Rectangle size; a negative width shows as a mirrored rectangle (width positive, local x scale
  // negative), and the sign of the start width is read from the sign of the local x scale.
  static engine::Routine ScaleTo(engine::RectTransform* v, EaseType easeType, float duration, engine::Vec2 to,
                                 OnDone onDone = {}, OnEase onUpdate = {});
  // Group alpha; real time unless scaled, so fades keep their speed while the game is paused.
  static engine::Routine AlphaTo(engine::CanvasGroup* v, EaseType easeType, float duration, float to,
                                 OnDone onDone = {}, bool scaled = false);
  // Alpha only, or the whole colour, of a UI graphic; scaled time.
  static engine::Routine AlphaTo(engine::Graphic* v, EaseType easeType, float duration, float to);
  static engine::Routine ColorTo(engine::Graphic* v, EaseType easeType, float duration, engine::Color to);
  // The slider's value (its listeners hear every step); scaled time.
  static engine::Routine ValueTo(engine::Slider* v, EaseType easeType, float duration, float to);
  // The renderer's colour, alpha only; scaled time.
  static engine::Routine AlphaTo(engine::SpriteRenderer* v, EaseType easeType, float duration, float to);
  // The material's "_TintColor"; scaled time. The material is held weakly.
  static engine::Routine TintColorTo(const std::shared_ptr<engine::Material>& v, EaseType easeType, float duration,
                                     engine::Color to);
  // count full sine waves of amplitude power on the anchored y, then back exactly to the origin.
  static engine::Routine WaveIt(engine::RectTransform* v, int count, float power, float duration);

  // Eased factor only; the receiver just selects the overload and may be null.
  static engine::Routine RunEase(engine::Component* v, EaseType easeType, float duration, OnEase onEase,
                                 OnDone onDone = {}, bool scaled = true);
  static engine::Routine RunEaseUnscaled(engine::Component* v, EaseType easeType, float duration, OnEase onEase,
                                         OnDone onDone = {});

  // Squash and stretch out to magnitude at half time and back; ends with onEase(1, 1, 1), then onDone.
  static engine::Routine RunBubble(engine::Component* mono, engine::Vec2 magnitude, OnScale onEase,
                                   OnDone onDone = {}, float duration = 0.24f);

  // Five 0.1 s scale steps (0.9, 1.08, 0.94, 1.02, 1) ending at unit scale.
  static engine::Routine TweenBounce(engine::Component* v);

  // Runs the routine to its end, then onDone.
  static engine::Routine WaitDone(engine::Component* v, engine::Routine routine, OnDone onDone = {});

  // Stops the routine when the handle names one; starts nothing.
  static void PlayOnce(engine::Component* v, const engine::RoutineHandle& handle);
};

}  // namespace kv
