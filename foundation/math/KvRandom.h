// The game logic's random generator: a 48-bit linear congruential generator (multiplier 0x5DEECE66D,
// addend 0xB) whose whole state is one integer, so a stored seed replays the same sequence. Every draw
// is exactly one step. Integer draws take the whole state modulo the bound; fractional draws use the
// LOW 30 bits of the state. This arithmetic fixes every seeded layout: do not "improve" it.
#pragma once
#include <cstdint>

namespace kv {

class KvRandom {
public:
  static constexpr uint64_t a = 0x5DEECE66DULL;
  static constexpr uint64_t c = 0xBULL;
  static constexpr uint64_t mask = (1ULL << 48) - 1;

  // The seed's bit pattern is the state, unchanged (a negative seed is its two's complement).
  explicit KvRandom(int64_t seed) : seed_(static_cast<uint64_t>(seed)) {}

  uint64_t seed() const { return seed_; }
  void seed(uint64_t value) { seed_ = value; }

  // [0, to) for to > 0; to is taken as unsigned 32-bit; NextInt(0) gives the low 32 bits, signed.
  int NextInt(int to);
  float NextFloat(float to);
  double NextDouble(double to);
  // [from, to); returns from without a step when to <= from.
  int Range(int from, int to);
  float Range(float from, float to);
  // True when the draw times 100, in single precision, is below rate.
  bool Succeed100(float rate);

  // The shared default generator (loot), seeded from the server-corrected clock on first use.
  static KvRandom& instance();

private:
  uint64_t Step() {
    seed_ = (seed_ * a + c) & mask;
    return seed_;
  }
  static double Unit(uint64_t s) { return static_cast<double>(s & ((1ULL << 30) - 1)) / static_cast<double>(1ULL << 30); }

  uint64_t seed_;
};

}  // namespace kv
