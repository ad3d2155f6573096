// Frame clock: scaled and unscaled delta time, time scale, frame count, real time since start-up.
// The application advances it once per frame; headless runs advance it by a fixed step so runs repeat.
#pragma once
#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
  double time = 0, unscaledTime = 0;
  int64_t frameCount = 0;
};

class Time {
public:
  static float deltaTime() { return s.deltaTime; }
  static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
  static float timeScale() { return s.timeScale; }
  static void setTimeScale(float v) { s.timeScale = v < 0 ? 0 : v; }
  // Scaled time since start-up (game time).
  static double time() { return s.time; }
  // Unscaled time since start-up.
  static double unscaledTime() { return s.unscaledTime; }
  // Real time since start-up; in headless runs the sum of the fixed steps, so it repeats too.
  static double realtimeSinceStartup() { return s.unscaledTime; }
  static int64_t frameCount() { return s.frameCount; }
  // Deltas above this are clipped, like a long hitch on a phone.
  static constexpr float maximumDeltaTime = 1.f / 3.f;

  // Called by the application loop at the start of every frame.
  static void BeginFrame(float unscaledDelta);
  // Back to frame 0, time scale 1 (a new application or test).
  static void Reset();

private:
  static inline TimeState s{};
};

}  // namespace engine
