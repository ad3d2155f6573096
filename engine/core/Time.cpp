/*
 * Advances the shared frame clock and resets it.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  // A 0.5 s frame at time scale 0.5 adds 1/3 s unscaled and 1/6 s scaled.
  if (unscaledDelta > maximumDeltaTime) unscaledDelta = maximumDeltaTime;
  s.unscaledDeltaTime = unscaledDelta;
  s.deltaTime = unscaledDelta * s.timeScale;
  s.unscaledTime += unscaledDelta;
  s.time += s.deltaTime;
  ++s.frameCount;
}

void Time::Reset() { s = TimeState{}; }

}  // namespace engine
