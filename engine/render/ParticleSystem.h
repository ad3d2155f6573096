// ParticleSystem: simple sprite (or square) particles emitted from a point, circle or box, in a cone
// of directions, at a rate and in bursts, moved by their speed and gravity, fading and shrinking over
// their life. Each system draws from its own seeded generator, so a run repeats.
//
// States: stopped -> playing (Play) -> not emitting (Stop, or a non-looping system past its duration;
// live particles finish) -> stopped once none is left. Simulate(t) fast-forwards by t seconds in
// fixed steps and leaves the system paused; Play resumes it from there.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
  struct Range {
    float min = 1, max = 1;
  };
  struct Burst {
    float time = 0;
    int count = 10;
  };
  enum class Shape { Point, Circle, Box };

  float duration = 5;
  bool looping = true;
  bool playOnAwake = false;
  Range startLifetime{1, 1}, startSpeed{1, 1}, startSize{0.125f, 0.125f};
  Color startColor = Color::White();
  Color endColor = Color::White();  // colour at the end of life, multiplied with the start colour
  float endSize = 1;                // size at the end of life, times the start size
  Vec2 gravity{0, 0};               // world units / s^2
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  int maxParticles = 1000;
  Shape shape = Shape::Point;
  float radius = 0.5f;
  Vec2 boxSize{1, 1};
  float direction = 90;  // degrees, 90 = up
  float spread = 30;     // full cone angle, degrees
  bool worldSpace = true;
  SpritePtr sprite;
  uint32_t seed = 1;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Simulate(float t, bool withChildren = true, bool restart = true);
  bool isPlaying() const;
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  bool isPaused() const { return state_ == State::Paused; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // Advances by dt seconds (Update calls it with the frame time).
  void Advance(float dt);

  void Render(RenderBatch& batch, const CameraView& view, const Material& material) override;
  bool Visible(const CameraView& view) const override { return !particles_.empty(); }

protected:
  void Start() override;
  void Update() override;

private:
  enum class State { Stopped, Playing, Paused };
  struct Particle {
    Vec2 pos, vel;
    float age, life, size;
  };
  template <class Fn>
  void ForTree(bool withChildren, Fn fn);
  float Next();  // [0, 1)
  float Pick(Range r) { return r.min + (r.max - r.min) * Next(); }
  void Emit(int count);

  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0, carry_ = 0;
  uint32_t rng_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
