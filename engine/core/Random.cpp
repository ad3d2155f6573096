/*
 * Keeps one generator state for the whole program: InitState fills it from a seed, NextUInt steps
 * it, and the other draws map its output to a range. Each draw shifts all later ones, so call
 * order is part of a repeatable run. DerivedSeed uses the seed and a counter and leaves that state
 * alone.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// k must be 1 to 31; a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would yield zeros forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void Random::SetFixed(bool fixed) {
  fixed_ = fixed;
  // Restarts the derived seeds from the first one.
  derived_ = 0;
}

uint64_t Random::DerivedSeed() {
  uint64_t x = seed_ ^ (0xD1B54A32D192ED03ull * ++derived_);
  return SplitMix(x);
}

uint32_t Random::NextUInt() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// 24 bits fit a float exactly, and dividing by the largest such number makes 1 reachable.
float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, because max - min can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // The high half of the product is always below span: with span 6, a draw of 0x80000000 gives 3.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vec2 Random::insideUnitCircle() {
  float angle = value() * 2 * std::numbers::pi_v<float>;
  // The root spreads points evenly over the area; without it they would crowd the centre.
  float r = std::sqrt(value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace engine
