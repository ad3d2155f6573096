#include "foundation/math/KvTime.h"

#include <algorithm>
#include <cmath>

namespace kv {

KvTime::KvTime(int daySec) : daySec_(daySec), hourSec_(daySec / 24) {}

void KvTime::SetPlayTime(float time) {
  timestamp_ = time;
  // fmod keeps the sign of time, so a negative time gives a negative hour.
  float inDay = std::fmod(time, static_cast<float>(daySec_));
  hour = std::min(23, static_cast<int>(std::floor(inDay / static_cast<float>(hourSec_))));
}

void KvTime::OnTick(float dt) {
  deltaTime = dt;
  SetPlayTime(timestamp_ + dt);
}

int KvTime::days() const { return static_cast<int>(timestamp_ / static_cast<float>(daySec_)); }

}  // namespace kv
