// Moving averages over a window of scaled time, for camera targets and scroll speeds. Each Filter
// adds one sample and drops at most one (the oldest, once the summed time exceeds the window), so the
// sample count stops growing after the window first fills. The mean is plain, not weighted by dt.
// While the game is paused (time scale below 0.01) nothing is recorded.
#pragma once
#include <list>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace kv {

template <class V>
class AverageFilter {
public:
  struct FilterItem {
    float dt;
    V value;
  };

  explicit AverageFilter(float time) : time(time) {}

  V Filter(V value) {
    float dt = engine::Time::deltaTime();
    if (engine::Time::timeScale() < 0.01f) return avg;
    if (sumTime > time && !raw.empty()) {
      sumValue = sumValue - raw.front().value;
      sumTime -= raw.front().dt;
      raw.pop_front();
    }
    raw.push_back({dt, value});
    sumValue = sumValue + value;
    sumTime += dt;
    avg = sumValue * (1.f / static_cast<float>(raw.size()));
    ++inputCount;
    return avg;
  }

  void Clear() {
    raw.clear();
    sumValue = V{};
    sumTime = 0;
    avg = V{};
    inputCount = 0;
  }

  V value() const { return avg; }
  const std::list<FilterItem>& GetRaw() const { return raw; }

  std::list<FilterItem> raw;
  float time = 1;
  V sumValue{};
  float sumTime = 0;
  V avg{};
  int inputCount = 0;
};

using AverageFilterVector3 = AverageFilter<engine::Vec3>;
using AverageFilterFloat = AverageFilter<float>;

}  // namespace kv
