// Numeric helpers with the game's own rounding rules, the unit speed and range tables, a compact
// count format and the positions of a filled circle.
//   Round: halves away from zero (2.5 -> 3, -2.5 -> -3)
//   Floor: truncation toward zero (-1.5 -> -1), not a true floor
//   Ceil:  fractions away from zero (2.1 -> 3, -1.5 -> -2)
// Positions, cells and counts elsewhere rely on these; KvVecInt::From alone rounds halves to even.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/math/KvUnitRatings.h"
#include "foundation/math/KvVec.h"

namespace kv {

class KvRandom;

class KvUtil {
public:
  static constexpr float epsilon = 0.001f;

  static int Min(int a, int b) { return a < b ? a : b; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Abs(int a) { return a < 0 ? -a : a; }
  static float Abs(float a) { return a < 0 ? -a : a; }
  static bool Approximately(float a, float b) { return Abs(a - b) < epsilon; }

  static int Round(float v);
  static int Floor(float v);
  static int Ceil(float v);
  // float to int toward zero; not-a-number and out-of-range values give INT_MIN instead of UB.
  static int Truncate(float v);

  static float ValueFor(KvAttackRange range);
  static float ValueFor(KvAttackSpeed speed);
  static float ValueFor(KvWalkSpeed speed);

  // 999 -> "999", 1500 -> "1.50K", 12345 -> "12.3K", 250000 -> "250K".
  static std::string CountToString(int count);

  // Attack1..Attack4 and Skill1..Skill4 are the unit states 20 to 27; skills are 24 to 27.
  template <class State>
  static bool IsAttackState(State state) {
    int v = static_cast<int>(state);
    return v >= 20 && v <= 27;
  }
  template <class State>
  static bool IsSkillState(State state) {
    int v = static_cast<int>(state);
    return v >= 24 && v <= 27;
  }

  // Offsets on the unit disc on a grid of 1/step (centre excluded), shuffled with random, at most count.
  static std::vector<KvVec> RandomCirclePositions(KvRandom& random, int count, int step);

  // Server-corrected Unix time in milliseconds (device time before the time service exists).
  static int64_t CurrentTimeMillis();
  // The seed of a generator the game seeds from the clock: clockMillis, or in a run started with a
  // fixed seed a value derived from it (a positive number of a clock's size), so that run repeats.
  static int64_t SeedFromClock(int64_t clockMillis);
  static int64_t SeedFromClock() { return SeedFromClock(CurrentTimeMillis()); }
};

}  // namespace kv
