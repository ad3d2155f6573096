// The engine's global random source (visual jitter, shuffles, affix rolls): seedable and identical on
// every platform (xoshiro128** with our own mapping to ranges, no std distributions).
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
  static void InitState(uint64_t seed);
  static uint32_t NextUInt();
  // [0, 1] inclusive, like a game engine's value.
  static float value();
  // [min, max) for integers; max <= min returns min.
  static int Range(int min, int max);
  // [min, max] for floats.
  static float Range(float min, float max);
  static Vec2 insideUnitCircle();
  static uint64_t seed() { return seed_; }
  // A run started with a seed of its own (tests, replays): the generators the game would seed from the
  // clock take derived seeds instead, so the whole run repeats. The engine's own sequence is untouched.
  static bool fixed() { return fixed_; }
  static void SetFixed(bool fixed);
  static uint64_t DerivedSeed();  // the next seed derived from the run's seed

private:
  static inline uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
  static inline uint64_t seed_ = 0;
  static inline bool fixed_ = false;
  static inline uint64_t derived_ = 0;
};

}  // namespace engine
