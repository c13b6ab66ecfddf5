/*
 * Wraps, clamps, steps and damps scalars and angles in degrees. The angle functions rest on
 * DeltaAngle, itself built on Repeat, so a turn across 0/360 takes the short way. Nothing is
 * stored here; the damping velocity belongs to the caller.
 */
#include "engine/math/mathf.h"

#include "engine/math/math_detail.h"

namespace eng::Mathf {

float Repeat(float t, float length) {
  // Negated so that a NaN length also gives 0.
  if (!(length > 0.0f)) return 0.0f;
  const float r = t - std::floor(t / length) * length;
  // Rounding can land a tiny negative t exactly on length; the range is half-open.
  return r >= length || r < 0.0f ? 0.0f : r;
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  const float r = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
  return length - std::fabs(r - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float ClampAngle(float angle, float min, float max) {
  return Clamp(DeltaAngle(0.0f, angle), min, max);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The result is not wrapped: 350 toward 10 by 15 moves along a delta of 20 to 365, not 5.
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  return detail::SmoothDamp(
      current, target, velocity, smoothTime, maxSpeed, deltaTime,
      [](float change, float maxChange) { return Clamp(change, -maxChange, maxChange); },
      [](float a, float b) { return a * b; });
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  // Aims at the equivalent of target nearest to current.
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                    deltaTime);
}

}  // namespace eng::Mathf
