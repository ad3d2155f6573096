/*
 * Turns ratings, floats, counts and clock values into the plain numbers and strings the rest of
 * the game uses. Every float-to-int conversion here goes through Truncate, so Round, Floor and
 * Ceil share its handling of not-a-number. The functions keep no state of their own; the shuffle
 * draws from the generator it is given.
 */
#include "foundation/math/KvUtil.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Random.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvRandom.h"
#include "foundation/time/TimeService.h"

namespace kv {

int KvUtil::Truncate(float v) {
  // -2147483904 is the first float below -2^31, so the strict test still admits -2^31 itself.
  // Not-a-number fails both comparisons, and the negation sends it to INT_MIN.
  if (!(v > -2147483904.f && v < 2147483648.f)) return INT_MIN;
  return static_cast<int>(v);
}

int KvUtil::Round(float v) { return v > 0 ? Truncate(v + 0.5f) : Truncate(v - 0.5f); }

int KvUtil::Floor(float v) { return Truncate(v); }

int KvUtil::Ceil(float v) {
  int t = Truncate(v);
  if (v > 0) return static_cast<float>(t) < v ? t + 1 : t;
  return v < static_cast<float>(t) ? t - 1 : t;
}

float KvUtil::ValueFor(KvAttackRange range) {
  // Shorter .. Longest: 1 to 6 world units.
  int i = static_cast<int>(range);
  return i >= 1 && i <= 6 ? static_cast<float>(i) : 0.f;
}

float KvUtil::ValueFor(KvAttackSpeed speed) {
  // Seconds between attacks; Fastest is no shorter than Faster.
  static constexpr float table[] = {0.f, 3.0f, 2.0f, 1.5f, 1.0f, 0.7f, 0.4f, 0.4f};
  int i = static_cast<int>(speed);
  return i >= 1 && i <= 7 ? table[i] : 0.f;
}

float KvUtil::ValueFor(KvWalkSpeed speed) {
  static constexpr float table[] = {0.f, 1.4f, 2.2f, 3.0f, 3.8f, 4.6f, 5.4f};
  int i = static_cast<int>(speed);
  return i >= 1 && i <= 6 ? table[i] : 0.f;
}

std::string KvUtil::CountToString(int count) {
  if (count < 1000) return std::to_string(count);
  float x = static_cast<float>(count) / 1000.f;
  int w = Truncate(x);
  // Decimals are chosen before rounding: 9999 has w = 9, keeps two decimals and becomes "10.00K".
  int decimals = w < 10 ? 2 : (w < 100 ? 1 : 0);
  // Halves of the last digit go away from zero (printf would send exact ties to even).
  double scale = decimals == 2 ? 100.0 : (decimals == 1 ? 10.0 : 1.0);
  double scaled = std::round(static_cast<double>(x) * scale);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled / scale);
  return std::string(buf) + "K";
}

std::vector<KvVec> KvUtil::RandomCirclePositions(KvRandom& random, int count, int step) {
  std::vector<KvVec> list;
  for (int i = -step; i <= step; ++i) {
    for (int j = -step; j <= step; ++j) {
      // Skipping the centre also covers step 0, whose only cell is the centre: nothing is divided
      // by zero and the list stays empty.
      if (i == 0 && j == 0) continue;
      float x = static_cast<float>(i) / static_cast<float>(step);
      float y = static_cast<float>(j) / static_cast<float>(step);
      // With step 1 the four corners have squared length 2 and drop out, which leaves four points.
      if (x * x + y * y <= 1.f) list.emplace_back(x, y);
    }
  }
  size_t n = list.size();
  while (n > 1) {
    int k = random.NextInt(static_cast<int>(n));
    --n;
    std::swap(list[static_cast<size_t>(k)], list[n]);
  }
  // The cut follows a shuffle of the whole list, so the kept points come from all over the disc. A
  // negative or too large count keeps them all.
  if (count >= 0 && static_cast<size_t>(count) < list.size()) list.resize(static_cast<size_t>(count));
  return list;
}

int64_t KvUtil::SeedFromClock(int64_t clockMillis) {
  if (!engine::Random::fixed()) return clockMillis;
  return static_cast<int64_t>(engine::Random::DerivedSeed() >> 22);
}

int64_t KvUtil::CurrentTimeMillis() {
  if (auto* timeService = BeanContainer::GetBean<TimeService>()) return timeService->GetServerUnixTimeMilli();
  return TimeService::DeviceUnixTimeMilli();
}

}  // namespace kv
