/*
 * Computes angles, projections and stepped or interpolated turns in three dimensions.
 * RotateTowards and SlerpUnclamped share one scheme: split both vectors into length and unit
 * direction, rotate the direction with a quaternion about TurnAxis, and change the length
 * separately. Both fall back to straight-line motion when either vector is too short to have a
 * direction.
 */
#include "engine/math/vec3.h"

#include <algorithm>

#include "engine/math/math_detail.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace eng {
namespace {

// The axis that turns unit vector a toward unit vector b; a perpendicular when they are
// (anti)parallel.
Vec3 TurnAxis(const Vec3& a, const Vec3& b) {
  // For unit inputs the cross product's length is the sine of the angle, so the limit below is a
  // sine of 1e-7. Opposite vectors still need some axis for their half turn, hence the
  // perpendicular.
  const Vec3 axis = Vec3::Cross(a, b);
  const float sqrLength = axis.SqrMagnitude();
  return sqrLength > 1e-14f ? axis / std::sqrt(sqrLength) : detail::AnyPerpendicular(a);
}

}  // namespace

float Vec3::Angle(const Vec3& from, const Vec3& to) {
  if (std::sqrt(from.SqrMagnitude() * to.SqrMagnitude()) < 1e-15f) return 0.0f;
  // atan2 keeps its precision for nearly parallel vectors, where acos of the dot does not.
  return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vec3 Vec3::Project(const Vec3& v, const Vec3& onNormal) {
  const float sqrLength = onNormal.SqrMagnitude();
  if (sqrLength < Mathf::Epsilon) return zero;
  // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (0, 2,
  // 0) gives 8 / 4 = 2, hence (0, 4, 0).
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vec3 Vec3::ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
  // A near-zero normal projects to zero, so v then comes back unchanged.
  return v - Project(v, planeNormal);
}

Vec3 Vec3::ClampMagnitude(const Vec3& v, float maxLength) {
  maxLength = std::fmax(0.0f, maxLength);
  const float sqrLength = v.SqrMagnitude();
  if (sqrLength <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqrLength));
}

Vec3 Vec3::MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
  const Vec3 delta = target - current;
  const float sqrDistance = delta.SqrMagnitude();
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta * (maxDistanceDelta / std::sqrt(sqrDistance));
}

Vec3 Vec3::RotateTowards(const Vec3& current, const Vec3& target, float maxDegreesDelta,
                         float maxMagnitudeDelta) {
  const float currentLength = current.Magnitude();
  const float targetLength = target.Magnitude();
  if (currentLength < kNormalizeEpsilon || targetLength < kNormalizeEpsilon) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  const Vec3 from = current / currentLength;
  const Vec3 to = target / targetLength;
  const float angle = Angle(from, to);
  const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
  // Using the target direction itself lands on it without rotation error and stops the turn from
  // overshooting.
  if (maxDegreesDelta >= angle) return to * length;
  // Limits a negative step to the turn that ends opposite the target: with 30 degrees between
  // them, -200 becomes 30 - 180 = -150.
  const float step = std::max(maxDegreesDelta, angle - 180.0f);
  return (Quat::AngleAxis(step, TurnAxis(from, to)) * from).Normalized() * length;
}

Vec3 Vec3::SlerpUnclamped(const Vec3& a, const Vec3& b, float t) {
  const float lengthA = a.Magnitude();
  const float lengthB = b.Magnitude();
  if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
  const Vec3 from = a / lengthA;
  const Vec3 to = b / lengthB;
  // From (2, 0, 0) to (0, 0, 4) at t = 0.5 the direction turns 45 degrees and the length becomes
  // 3.
  const Vec3 direction = Quat::AngleAxis(Angle(from, to) * t, TurnAxis(from, to)) * from;
  return direction.Normalized() * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vec3 Vec3::Slerp(const Vec3& a, const Vec3& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vec3 Vec3::SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  return detail::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime,
                            ClampMagnitude, Dot);
}

}  // namespace eng
