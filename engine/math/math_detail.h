#pragma once
// Pieces shared by the maths library's sources; not for use outside engine/math.
#include <cmath>

#include "engine/math/vec3.h"

namespace eng::detail {

// Any unit vector at right angles to the unit vector v, for turns between opposite directions.
inline Vec3 AnyPerpendicular(const Vec3& v) {
  const Vec3 helper = std::fabs(v.x) < 0.9f ? Vec3::right : Vec3::up;
  return Vec3::Cross(v, helper).Normalized();
}

// The critically damped spring shared by the scalar and vector SmoothDamp.

// Clamp(delta) limits the change toward target for the speed cap; Dot tells whether the result
// went past the original target.
template <class V, class ClampFn, class DotFn>
V SmoothDamp(const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed,
             float deltaTime, ClampFn clamp, DotFn dot) {
  smoothTime = std::fmax(1e-4f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const V change = clamp(current - target, std::fmax(0.0f, maxSpeed) * smoothTime);
  const V limitedTarget = current - change;
  const V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  V output = limitedTarget + (change + temp) * decay;

  // The polynomial only approximates exp(-x), so a long step can pass the target: stop there.
  if (dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = V{};
  }
  return output;
}

}  // namespace eng::detail
