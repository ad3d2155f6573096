#include "foundation/scene/ease/EaseRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace kv {

namespace {
// A game engine's approximate equality with 0, so a zero duration never divides.
bool ApproximatelyZero(float v) {
  float a = std::fabs(v);
  return a < std::max(1e-6f * a, std::numeric_limits<float>::denorm_min() * 8);
}
}  // namespace

float EaseRunner::Run(bool scaled) {
  float progress;
  if (ApproximatelyZero(duration)) {
    progress = 1;
  } else {
    float delta = scaled ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    deltaTimes = std::min(duration, deltaTimes + delta);
    progress = deltaTimes / duration;
  }
  process = std::min(progress, 1.f);
  return Ease::Run(easeType, 0, 1, process);
}

void EaseRunner::Latch() {
  if (process >= 1) {
    process = 1;
    isDone = true;
  }
}

bool EaseRunner::IsPlaying() {
  if (isDone) return false;
  Latch();  // the test that latches still reports the animation as running
  return true;
}

bool EaseRunner::IsDone() {
  if (isDone) return true;
  Latch();
  return false;
}

}  // namespace kv
