/*
 * Works out planar angles, length limits and stepped motion for Vec2, handing the damped motion to
 * a routine in detail that Vec3 uses as well.
 */
#include "engine/math/vec2.h"

#include "engine/math/math_detail.h"
#include "engine/math/mathf.h"

namespace eng {

float Vec2::Angle(const Vec2& from, const Vec2& to) {
  if (std::sqrt(from.SqrMagnitude() * to.SqrMagnitude()) < 1e-15f) return 0.0f;
  // The cross product follows the sine of the turn and the dot product its cosine, so atan2 needs
  // no normalised input; fabs folds the result into 0 to 180.
  const float cross = from.x * to.y - from.y * to.x;
  return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vec2::SignedAngle(const Vec2& from, const Vec2& to) {
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vec2 Vec2::ClampMagnitude(const Vec2& v, float maxLength) {
  maxLength = std::fmax(0.0f, maxLength);
  const float sqrLength = v.SqrMagnitude();
  if (sqrLength <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqrLength));
}

Vec2 Vec2::MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta) {
  const Vec2 delta = target - current;
  const float sqrDistance = delta.SqrMagnitude();
  // Squaring loses the sign, so a negative step is tested first: it moves away from the target
  // instead of arriving.
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta * (maxDistanceDelta / std::sqrt(sqrDistance));
}

Vec2 Vec2::SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  return detail::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime,
                            ClampMagnitude, Dot);
}

}  // namespace eng
