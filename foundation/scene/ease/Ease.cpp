/*
 * Computes each easing curve as a pure function of from, to and t, with no state between calls.
 * Most curves work out a factor that is 0 or near it at the start and 1 or near it at the end, and
 * Scale maps it onto the range. Bounce and elastic multiply by the distance directly instead. Run
 * picks a curve from a table by the number of its EaseType, so table and enumeration must keep the
 * same order.
 */
#include "foundation/scene/ease/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kv {

namespace {

constexpr float kPi = 3.14159274f;  // pi as a 32-bit float

// Limits applied to a curve's factor before it scales (to - from).
float Clamped(float c) { return std::clamp(c, 0.f, 1.f); }
// Has no lower limit: its callers pass squares, powers of two and square roots, which do not go
// below 0.
float AtMost1(float c) { return std::min(c, 1.f); }
float Scale(float from, float to, float c) { return from + (to - from) * c; }

float P(float base, float exponent) { return std::pow(base, exponent); }

}  // namespace

float Ease::easeInQuad(float from, float to, float t) { return Scale(from, to, AtMost1(t * t)); }

// The limit holds the factor, not t: t = 1.5 gives 0.75 again instead of staying at 1, so t should
// stay within 0..1.
float Ease::easeOutQuad(float from, float to, float t) { return Scale(from, to, Clamped(-t * (t - 2))); }

float Ease::easeInOutQuad(float from, float to, float t) {
  float u = t * 2;
  // Both halves meet at 0.5 when u is 1. For t = 0.75, u is 1.5 and the second half gives 0.875.
  float c = u < 1 ? u * u / 2 : -((u - 1) * (u - 3) - 1) / 2;
  return Scale(from, to, Clamped(c));
}

float Ease::easeInCubic(float from, float to, float t) { return Scale(from, to, Clamped(t * t * t)); }

float Ease::easeOutCubic(float from, float to, float t) {
  // Shifting t to -1..0 runs the cubic backwards from the end: t = 0.5 gives -0.125 + 1 = 0.875.
  float s = t - 1;
  return Scale(from, to, Clamped(s * s * s + 1));
}

float Ease::easeInOutCubic(float from, float to, float t) {
  float u = t * 2;
  float c;
  if (u < 1) {
    c = u * u * u / 2;
  } else {
    // v runs from -1 to 0 over the second half, so the factor goes from 0.5 to 1.
    float v = u - 2;
    c = (v * v * v + 2) / 2;
  }
  return Scale(from, to, Clamped(c));
}

float Ease::easeInQuart(float from, float to, float t) { return Scale(from, to, Clamped(t * t * t * t)); }

float Ease::easeOutQuart(float from, float to, float t) {
  float s = t - 1;
  // An even power loses the sign of s, so it is subtracted from 1, where the cubic and quintic add
  // theirs.
  return Scale(from, to, Clamped(1 - s * s * s * s));
}

float Ease::easeInOutQuart(float from, float to, float t) {
  float u = t * 2;
  float c;
  if (u < 1) {
    c = u * u * u * u / 2;
  } else {
    float v = u - 2;
    // Negated for the same reason as in easeOutQuart: v = -1 gives 0.5 and v = 0 gives 1.
    c = -(v * v * v * v - 2) / 2;
  }
  return Scale(from, to, Clamped(c));
}

float Ease::easeInQuint(float from, float to, float t) { return Scale(from, to, Clamped(t * t * t * t * t)); }

float Ease::easeOutQuint(float from, float to, float t) {
  float s = t - 1;
  return Scale(from, to, Clamped(s * s * s * s * s + 1));
}

float Ease::easeInOutQuint(float from, float to, float t) {
  float u = t * 2;
  float c;
  if (u < 1) {
    c = u * u * u * u * u / 2;
  } else {
    float v = u - 2;
    c = (v * v * v * v * v + 2) / 2;
  }
  return Scale(from, to, Clamped(c));
}

float Ease::easeInSine(float from, float to, float t) {
  // A quarter cosine wave: t = 0.5 gives about 0.293.
  return Scale(from, to, Clamped(1 - std::cos(t * HalfPi)));
}

float Ease::easeOutSine(float from, float to, float t) { return Scale(from, to, Clamped(std::sin(t * HalfPi))); }

float Ease::easeInOutSine(float from, float to, float t) {
  return Scale(from, to, Clamped((1 - std::cos(kPi * t)) / 2));
}

// At t = 0 the factor is 2^-10, about 0.001, so the curve starts slightly off from.
float Ease::easeInExpo(float from, float to, float t) { return Scale(from, to, AtMost1(P(2, 10 * (t - 1)))); }

// At t = 1 the factor is 1 - 2^-10, so the curve stops just short of to.
float Ease::easeOutExpo(float from, float to, float t) { return Scale(from, to, Clamped(1 - P(2, -10 * t))); }

float Ease::easeInOutExpo(float from, float to, float t) {
  float u = t * 2;
  float c = u < 1 ? AtMost1(P(2, 10 * (u - 1)) / 2) : Clamped((2 - P(2, -10 * (u - 1))) / 2);
  return Scale(from, to, c);
}

float Ease::easeInCirc(float from, float to, float t) {
  // Needs t within -1..1; beyond that the root of a negative number gives not-a-number, which the
  // limit does not remove. t = 0.6 gives 1 - 0.8 = 0.2.
  return Scale(from, to, Clamped(1 - std::sqrt(1 - t * t)));
}

float Ease::easeOutCirc(float from, float to, float t) {
  float s = t - 1;
  return Scale(from, to, AtMost1(std::sqrt(1 - s * s)));
}

float Ease::easeInOutCirc(float from, float to, float t) {
  float u = t * 2;
  float c;
  if (u < 1) {
    // The two arcs mirror each other: t = 0.3 gives 0.1 and t = 0.7 gives 0.9.
    c = Clamped((1 - std::sqrt(1 - u * u)) / 2);
  } else {
    float v = u - 2;
    c = AtMost1((std::sqrt(1 - v * v) + 1) / 2);
  }
  return Scale(from, to, c);
}

float Ease::linear(float from, float to, float t) { return Scale(from, to, Clamped(t)); }

float Ease::spring(float from, float to, float t) {
  // Limiting the input rather than the result keeps 1 - s from going negative, where a power of
  // 2.2 would be not-a-number. The result may still overshoot, yet s = 0 gives exactly 0 and s = 1
  // exactly 1.
  float s = Clamped(t);
  float c = (std::sin(s * kPi * (0.2f + 2.5f * s * s * s)) * P(1 - s, 2.2f) + s) * (1 + 1.2f * (1 - s));
  return Scale(from, to, c);
}

// The bounce family evaluates the bounce on (0, to - from) and adds from, so its rounding matches
// the classic formulation exactly.
float Ease::easeOutBounce(float from, float to, float t) {
  float d = to - from;
  // 7.5625 is 2.75 squared, so the first parabola reaches 1 at t = 1 / 2.75. The later arcs dip to
  // 0.75, 0.9375 and 0.984375 and return to 1 at their ends, which keeps the curve continuous.
  if (t < 1 / 2.75f) return d * (7.5625f * t * t) + from;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return d * (7.5625f * t * t + 0.75f) + from;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return d * (7.5625f * t * t + 0.9375f) + from;
  }
  t -= 2.625f / 2.75f;
  return d * (7.5625f * t * t + 0.984375f) + from;
}

float Ease::easeInBounce(float from, float to, float t) {
  float d = to - from;
  // The out curve played backwards and upside down; it runs on (0, d) so that from is added only
  // once.
  return d - easeOutBounce(0, d, 1 - t) + from;
}

float Ease::easeInOutBounce(float from, float to, float t) {
  float d = to - from;
  // Each half covers half the distance, and both give d / 2 at t = 0.5.
  if (t < 0.5f) return easeInBounce(0, d, t * 2) * 0.5f + from;
  return easeOutBounce(0, d, t * 2 - 1) * 0.5f + d * 0.5f + from;
}

float Ease::easeInBack(float from, float to, float t) {
  constexpr float s = 1.70158f;
  // Negative until t = s / (s + 1), about 0.63, so the value first backs away from the target by
  // up to about 10% of the distance.
  return Scale(from, to, t * t * ((s + 1) * t - s));
}

float Ease::easeOutBack(float from, float to, float t) {
  constexpr float s = 1.70158f;
  float v = t - 1;
  return Scale(from, to, v * v * ((s + 1) * v + s) + 1);
}

float Ease::easeInOutBack(float from, float to, float t) {
  // Each half is scaled by 0.5, and the larger s makes up for it: the overshoot stays near 10% of
  // the whole distance.
  constexpr float s = 1.70158f * 1.525f;
  float u = t * 2;
  float c;
  if (u < 1) {
    c = u * u * ((s + 1) * u - s) / 2;
  } else {
    float v = u - 2;
    c = (v * v * ((s + 1) * v + s) + 2) / 2;
  }
  return Scale(from, to, c);
}

// Elastic: amplitude (to - from), period 0.3 (in-out 0.45), no special cases at the ends, so the
// curves miss 0 and 1 by about 2^-11 there.
float Ease::easeInElastic(float from, float to, float t) {
  // The quarter-period shift s puts the sine at -1 when t = 1, so the curve ends on to, apart from
  // rounding.
  constexpr float p = 0.3f, s = p / 4;
  float v = t - 1;
  return -((to - from) * P(2, 10 * v) * std::sin((v - s) * DoublePi / p)) + from;
}

float Ease::easeOutElastic(float from, float to, float t) {
  constexpr float p = 0.3f, s = p / 4;
  return (to - from) * P(2, -10 * t) * std::sin((t - s) * DoublePi / p) + (to - from) + from;
}

float Ease::easeInOutElastic(float from, float to, float t) {
  constexpr float p = 0.3f * 1.5f, s = p / 4;
  float d = to - from;
  float v = t * 2 - 1;
  float wave = std::sin((v - s) * DoublePi / p);
  // At v = 0 the sine is -1 and both branches give half the distance, so they join there.
  if (t * 2 < 1) return -0.5f * (d * P(2, 10 * v) * wave) + from;
  return d * P(2, -10 * v) * wave * 0.5f + d + from;
}

float Ease::Run(EaseType easeType, float from, float to, float time) {
  using F = float (*)(float, float, float);
  // Indexed by the enumeration's value.
  static constexpr F kCurves[] = {
      easeInQuad,    easeOutQuad,    easeInOutQuad,    easeInCubic,     easeOutCubic,   easeInOutCubic,
      easeInQuart,   easeOutQuart,   easeInOutQuart,   easeInQuint,     easeOutQuint,   easeInOutQuint,
      easeInSine,    easeOutSine,    easeInOutSine,    easeInExpo,      easeOutExpo,    easeInOutExpo,
      easeInCirc,    easeOutCirc,    easeInOutCirc,    linear,          spring,         easeInBounce,
      easeOutBounce, easeInOutBounce, easeInBack,      easeOutBack,     easeInOutBack,  easeInElastic,
      easeOutElastic, easeInOutElastic,
  };
  // Checks the number of entries only; a swapped pair would still compile and select the wrong
  // curve.
  static_assert(std::size(kCurves) == 32);
  int i = static_cast<int>(easeType);
  // Tested before indexing, since a cast can put any int into an EaseType.
  if (i < 0 || i >= static_cast<int>(std::size(kCurves))) return 0;
  return kCurves[i](from, to, time);
}

}  // namespace kv
