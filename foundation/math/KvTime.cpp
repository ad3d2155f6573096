#include "foundation/math/KvTime.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/Log.h"
#include "foundation/math/KvUtil.h"

namespace kv {

KvTime::KvTime(int daySec) : daySec_(daySec), hourSec_(daySec / 24) {
  if (hourSec_ < 1) {
    log::error("KvTime: a day of ", daySec, " s is shorter than 24 hours of one second; using 24 s");
    daySec_ = 24;
    hourSec_ = 1;
  }
}

void KvTime::SetPlayTime(float time) {
  timestamp_ = time;
  // fmod keeps the sign of time, so a negative time gives a negative hour.
  float inDay = std::fmod(time, static_cast<float>(daySec_));
  hour = static_cast<int>(std::min(23.f, std::floor(inDay / static_cast<float>(hourSec_))));
}

void KvTime::OnTick(float dt) {
  deltaTime = dt;
  SetPlayTime(timestamp_ + dt);
}

int KvTime::days() const { return KvUtil::Truncate(timestamp_ / static_cast<float>(daySec_)); }

}  // namespace kv
