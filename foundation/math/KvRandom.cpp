/*
 * Turns generator steps into bounded integers, fractions and chance checks; a step advances the
 * state, so call order decides the results.
 */
#include "foundation/math/KvRandom.h"

#include "foundation/math/KvUtil.h"

namespace kv {

int KvRandom::NextInt(int to) {
  uint64_t s = Step();
  uint32_t bound = static_cast<uint32_t>(to);
  // A zero bound skips the modulo, which would divide by zero.
  return static_cast<int>(bound == 0 ? static_cast<uint32_t>(s) : static_cast<uint32_t>(s % bound));
}

float KvRandom::NextFloat(float to) { return static_cast<float>(Unit(Step()) * static_cast<double>(to)); }

double KvRandom::NextDouble(double to) { return Unit(Step()) * to; }

int KvRandom::Range(int from, int to) {
  if (to <= from) return from;
  // Unsigned subtraction keeps wide ranges from overflowing: -2000000000 to 2000000000 gives
  // 4000000000.
  uint32_t span = static_cast<uint32_t>(to) - static_cast<uint32_t>(from);
  return static_cast<int>(static_cast<uint32_t>(from) + static_cast<uint32_t>(Step() % span));
}

float KvRandom::Range(float from, float to) {
  if (to <= from) return from;
  float span = to - from;
  return static_cast<float>(Unit(Step()) * static_cast<double>(span) + static_cast<double>(from));
}

// A rate of 0 never succeeds but still takes a step.
bool KvRandom::Succeed100(float rate) { return static_cast<float>(Unit(Step()) * 100.0) < rate; }

KvRandom& KvRandom::instance() {
  static KvRandom shared(KvUtil::SeedFromClock());
  return shared;
}

}  // namespace kv
