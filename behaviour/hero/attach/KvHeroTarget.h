// The marker of the hero's current target: a shape under the hero's actor that traces the target
// every frame (out of view, at (0, 1000), without one) and glides 0.3 s to a new one. The rectangle
// frames the target with four pulsing corners and takes its size; the arrow is a single sprite.
// KvHeroTargetMarker holds the shape in use and lifts it out of view during cut-scenes.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class KvEventBus;
class KvHero;
class KvUnit;

class KvHeroTarget : public engine::Component {
public:
  static constexpr engine::Vec2 kAway{0, 1000};
  static constexpr float kGlide = 0.3f;

  KvUnit* target = nullptr;
  // The hero's actor, three levels up: the marker lives in its space.
  engine::Transform* parentTf = nullptr;

  virtual void Show(float duration) {}
  virtual void Hide(float duration) {}
  virtual void SetTarget(KvUnit* unit) {}

  engine::Vec2 GetTargetPosition() const;

protected:
  void Awake() override;
  // Every frame the marker goes where GetTargetPosition says.
  static engine::Routine TraceTarget(engine::Weak<KvHeroTarget> self);
  // Position (and, for the rectangle, size) from where the marker is to the new target's.
  static engine::Routine Glide(engine::Weak<KvHeroTarget> self, engine::Vec2 start, engine::Vec2 startSize,
                               engine::Vec2 endSize);
  static engine::Routine Fade(engine::Weak<KvHeroTarget> self, float from, float to, float duration, bool in);
  // The glide's start: where the marker is, or the new target itself when the previous target had no body.
  engine::Vec2 GlideStart(KvUnit* previous) const;
  virtual void ApplySize(engine::Vec2) {}
  virtual void ApplyOpacity(float) {}

  engine::RoutineHandle traceRoutine, opacityRoutine;
  float opacity = 1;
};

class KvHeroTargetRect : public KvHeroTarget {
public:
  static constexpr float kMarginLow = 0.1f;
  static constexpr float kMarginHigh = 0.2f;
  static constexpr float kPulseHalf = 0.25f;

  engine::SpriteRenderer *tl = nullptr, *tr = nullptr, *bl = nullptr, *br = nullptr;
  engine::Vec2 targetSize{1, 1};
  float margin = kMarginLow;

  void Show(float duration) override;
  void Hide(float duration) override;
  void SetTarget(KvUnit* unit) override;
  // The corners at half the size plus the margin, each in its quadrant.
  void PlaceCorners();

protected:
  void OnEnable() override;
  void ApplySize(engine::Vec2 size) override { targetSize = size; }
  void ApplyOpacity(float a) override;

private:
  static engine::Routine Pulse(engine::Weak<KvHeroTargetRect> self);
  engine::RoutineHandle pulseRoutine_;
};

class KvHeroTargetArrow : public KvHeroTarget {
public:
  engine::SpriteRenderer* arrow = nullptr;

  void Show(float duration) override;
  void Hide(float duration) override;
  void SetTarget(KvUnit* unit) override;

protected:
  void OnEnable() override;
  void ApplyOpacity(float a) override;
};

class KvHeroTargetMarker : public engine::Component {
public:
  static constexpr float kFirstTargetDelay = 0.1f;
  static constexpr float kScriptLift = 100;

  engine::Transform* anchor = nullptr;
  KvHeroTarget* rectTarget = nullptr;
  KvHeroTarget* current = nullptr;

  void Boot(KvHero& hero);
  void SetTarget(KvUnit* unit);
  void OnScriptPlayStart();
  void OnScriptPlayDone();

protected:
  void OnDestroy() override;

private:
  KvEventBus* bus_ = nullptr;
};

}  // namespace kv
