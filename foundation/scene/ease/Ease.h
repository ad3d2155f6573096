// Easing curves: 32 curves selected by EaseType, each (from, to, time) -> value, in 32-bit floats.
// The polynomial, sine, expo, circ and linear curves limit their factor (see Ease.cpp); bounce, back,
// elastic and spring do not, so they overshoot. An unknown type yields 0, not `from`.
#pragma once

namespace kv {

// The values index the table in Ease::Run directly, so they must stay contiguous from 0. A new
// curve needs a value here, an entry at the same position there and a new count in the
// static_assert.
enum class EaseType : int {
  easeInQuad = 0,
  easeOutQuad = 1,
  easeInOutQuad = 2,
  easeInCubic = 3,
  easeOutCubic = 4,
  easeInOutCubic = 5,
  easeInQuart = 6,
  easeOutQuart = 7,
  easeInOutQuart = 8,
  easeInQuint = 9,
  easeOutQuint = 10,
  easeInOutQuint = 11,
  easeInSine = 12,
  easeOutSine = 13,
  easeInOutSine = 14,
  easeInExpo = 15,
  easeOutExpo = 16,
  easeInOutExpo = 17,
  easeInCirc = 18,
  easeOutCirc = 19,
  easeInOutCirc = 20,
  // Limited like the polynomial curves, so a time outside 0..1 gives from or to.
  linear = 21,
  spring = 22,
  easeInBounce = 23,
  easeOutBounce = 24,
  easeInOutBounce = 25,
  easeInBack = 26,
  easeOutBack = 27,
  easeInOutBack = 28,
  easeInElastic = 29,
  easeOutElastic = 30,
  easeInOutElastic = 31,
};

// Has only static members and holds no data; elapsed time is kept by the caller, as EaseRunner
// does.
class Ease {
public:
  // The sine curves multiply t by this, so that t = 1 lands on a quarter wave.
  static constexpr float HalfPi = 1.5707964f;
  // One full wave for the elastic curves, which divide it by their period.
  static constexpr float DoublePi = 6.2831855f;

  // time is a fraction of the duration, not seconds: EaseRunner divides elapsed time by the
  // duration first and passes at most 1.
  static float Run(EaseType easeType, float from, float to, float time);

  // In curves start slowly, out curves end slowly, and in-out curves do both around the midpoint.
  // A higher power makes the slow part flatter: at t = 0.5 the in curves give 0.25, 0.125, 0.0625
  // and 0.03125 from quad to quint.
  static float easeInQuad(float from, float to, float t);
  static float easeOutQuad(float from, float to, float t);
  static float easeInOutQuad(float from, float to, float t);
  static float easeInCubic(float from, float to, float t);
  static float easeOutCubic(float from, float to, float t);
  static float easeInOutCubic(float from, float to, float t);
  static float easeInQuart(float from, float to, float t);
  static float easeOutQuart(float from, float to, float t);
  static float easeInOutQuart(float from, float to, float t);
  static float easeInQuint(float from, float to, float t);
  static float easeOutQuint(float from, float to, float t);
  static float easeInOutQuint(float from, float to, float t);
  static float easeInSine(float from, float to, float t);
  static float easeOutSine(float from, float to, float t);
  static float easeInOutSine(float from, float to, float t);
  // The expo curves do not land exactly on both ends; code that needs the exact end value should
  // set it itself.
  static float easeInExpo(float from, float to, float t);
  static float easeOutExpo(float from, float to, float t);
  static float easeInOutExpo(float from, float to, float t);
  static float easeInCirc(float from, float to, float t);
  static float easeOutCirc(float from, float to, float t);
  static float easeInOutCirc(float from, float to, float t);
  static float linear(float from, float to, float t);
  // Lands exactly on the end factor in spite of its swing, because the sine term is multiplied by
  // a power of 1 - t.
  static float spring(float from, float to, float t);
  static float easeInBounce(float from, float to, float t);
  static float easeOutBounce(float from, float to, float t);
  static float easeInOutBounce(float from, float to, float t);
  // The back curves leave the range between from and to, so a value that must not go below zero,
  // such as a scale, needs care.
  static float easeInBack(float from, float to, float t);
  static float easeOutBack(float from, float to, float t);
  static float easeInOutBack(float from, float to, float t);
  static float easeInElastic(float from, float to, float t);
  static float easeOutElastic(float from, float to, float t);
  static float easeInOutElastic(float from, float to, float t);
};

}  // namespace kv
