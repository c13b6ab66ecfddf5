/*
 * Maps a tween's progress to its eased share, with one formula family per kind of curve. EaseValue
 * settles the two ends itself and passes only values strictly between 0 and 1 to the helpers. The
 * power curves share three functions that take the exponent, while the other families have their
 * own in, out and in-out forms. Except for sine, the in-out forms join two half-size curves at t =
 * 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/data/enum_registry.h"
#include "engine/math/mathf.h"

namespace eng {

// A new curve needs its name here, its enumerator in ease.h and a case in EaseValue.
SF_REGISTER_ENUM(eng::Ease, "Eng.Ease", Linear, InSine, OutSine, InOutSine, InQuad, OutQuad,
                 InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint,
                 OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
                 InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
                 OutBounce, InOutBounce);

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;             // about a 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half
// The sine's argument grows by 10 t times this, so one full wave takes 0.3 of the progress.
constexpr float kElasticPeriod = 2 * kPi / 3;
// Used with 20 t, so one full wave takes 0.225 of the progress.
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;

// In, out and in-out of the power curves share one shape: t^n, mirrored, and the two halves.
float PowerIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float PowerOut(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float PowerInOut(float t, int n) {
  const float p = static_cast<float>(n);
  // The factor 2^(n-1) makes the halves meet: for n = 2 at t = 0.5 the first gives 2 * 0.25 = 0.5
  // and the second 1 - 1 / 2 = 0.5.
  return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the end is set by hand.
float ExpoIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float ExpoOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float ExpoInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. The fmax keeps a negative number out of the root,
// which would turn the result into NaN.
float CircIn(float t) { return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t)); }
float CircOut(float t) { return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1))); }
float CircInOut(float t) {
  const float u = 2 * t;
  return t < 0.5f ? (1 - std::sqrt(std::fmax(0.0f, 1 - u * u))) / 2
                  : (std::sqrt(std::fmax(0.0f, 1 - (u - 2) * (u - 2))) + 1) / 2;
}

// The square term outweighs the cube early on, so the curve first dips below 0: t = 0.5 gives
// about -0.088. BackOut is its mirror image and gives about 1.088 there.
float BackIn(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float BackOut(float t) {
  const float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float BackInOut(float t) {
  const float c = kBackInOut;
  const float u = 2 * t;
  return t < 0.5f ? (u * u * ((c + 1) * u - c)) / 2
                  : ((u - 2) * (u - 2) * ((c + 1) * (u - 2) + c) + 2) / 2;
}

float ElasticIn(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The power is the swing's growing size. The shift of 10.75 puts the sine at -1 when t = 1, so
  // the curve arrives at 1.
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
}
float ElasticOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
}
float ElasticInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // One sine serves both halves. At t = 0.5 it is -1, which makes each half give 0.5.
  const float s = std::sin((20 * t - 11.125f) * kElasticInOutPeriod);
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                  : (std::pow(2.0f, -20 * t + 10) * s) / 2 + 1;
}

// Four parabolic hops, each a quarter as high as the last.
float BounceOut(float t) {
  // n is d squared, so the first parabola reaches 1 exactly at t = 1 / d. Each later hop shifts t
  // to its own middle and adds its lowest value: the second runs from 1 down to 0.75 and back to
  // 1.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }
float BounceInOut(float t) {
  // Each half runs a whole bounce at double speed and half height, the first one mirrored; both
  // give 0.5 in the middle.
  return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
}

float Sine(Ease ease, float t) {
  switch (ease) {
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    // Stands for InOutSine, the one other curve EaseValue sends here.
    default:
      return -(std::cos(kPi * t) - 1) / 2;
  }
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // Exact ends, so that a finished tween rests on its end value whatever the rounding inside.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
    case Ease::OutSine:
    case Ease::InOutSine:
      return Sine(ease, t);
    case Ease::InQuad:
      return PowerIn(t, 2);
    case Ease::OutQuad:
      return PowerOut(t, 2);
    case Ease::InOutQuad:
      return PowerInOut(t, 2);
    case Ease::InCubic:
      return PowerIn(t, 3);
    case Ease::OutCubic:
      return PowerOut(t, 3);
    case Ease::InOutCubic:
      return PowerInOut(t, 3);
    case Ease::InQuart:
      return PowerIn(t, 4);
    case Ease::OutQuart:
      return PowerOut(t, 4);
    case Ease::InOutQuart:
      return PowerInOut(t, 4);
    case Ease::InQuint:
      return PowerIn(t, 5);
    case Ease::OutQuint:
      return PowerOut(t, 5);
    case Ease::InOutQuint:
      return PowerInOut(t, 5);
    case Ease::InExpo:
      return ExpoIn(t);
    case Ease::OutExpo:
      return ExpoOut(t);
    case Ease::InOutExpo:
      return ExpoInOut(t);
    case Ease::InCirc:
      return CircIn(t);
    case Ease::OutCirc:
      return CircOut(t);
    case Ease::InOutCirc:
      return CircInOut(t);
    case Ease::InBack:
      return BackIn(t);
    case Ease::OutBack:
      return BackOut(t);
    case Ease::InOutBack:
      return BackInOut(t);
    case Ease::InElastic:
      return ElasticIn(t);
    case Ease::OutElastic:
      return ElasticOut(t);
    case Ease::InOutElastic:
      return ElasticInOut(t);
    case Ease::InBounce:
      return BounceIn(t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      return BounceInOut(t);
  }
  // Reached only by a value outside the enum, since each case returns. Leaving out a default lets
  // compilers warn about an enumerator without a case.
  return t;
}

}  // namespace eng
