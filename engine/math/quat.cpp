/*
 * Converts rotations between quaternions, Euler angles, axis and angle, and direction vectors, and
 * interpolates between them. LookRotation builds an orthonormal basis for FromBasis and falls back
 * on FromToRotation, which in turn needs AngleAxis for opposite directions. The clamped
 * interpolations and RotateTowards hand over to the unclamped ones, which pick the shorter arc and
 * normalise the result. Euler conversions run in double and narrow to float at the end.
 */
#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math_detail.h"
#include "engine/math/mathf.h"

namespace eng {
namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;

// Below this cosine of the pitch the heading and roll axes line up; the roll is then read as 0.
constexpr double kGimbalCosine = 1e-6;

// Brings an angle into [0, 360). The last test is needed because the cast can round up: -1e-9
// becomes 359.999999999, which is 360 as a float and must read as 0.
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  const float result = static_cast<float>(wrapped);
  return result >= 360.0f ? 0.0f : result + 0.0f;  // + 0 turns -0 into 0
}

// The rotation whose basis vectors are the columns right, up, forward (orthonormal).
Quat FromBasis(const Vec3& r, const Vec3& u, const Vec3& f) {
  // For a rotation the trace is 4w^2 - 1, so a positive one means |w| > 0.5. Otherwise the largest
  // diagonal element picks the largest of x, y and z. Either way s is four times the chosen
  // component and at least about 2, so the divisions stay accurate. A half turn about up has the
  // diagonal (-1, 1, -1): the third branch gets s = 4 and gives (0, 1, 0, 0).
  const float trace = r.x + u.y + f.z;
  Quat q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return Quat::Normalize(q);
}

}  // namespace

// Writes out the product heading * pitch * roll in half angles. Euler(0, 90, 0) has sy = cy =
// 0.7071 and gives (0, 0.7071, 0, 0.7071).
Quat Quat::Euler(float x, float y, float z) {
  // Composed in double so that exact quarter turns come out exact in float.
  const double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  return {static_cast<float>(cy * sx * cz + sy * cx * sz),
          static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz),
          static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vec3 Quat::EulerAngles() const {
  const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  // Catches NaN components as well as a zero quaternion.
  if (!(n > 0.0)) return Vec3::zero;
  const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  // The rotation matrix of Ry * Rx * Rz: m12 = -sin(pitch), m02 and m22 carry the heading scaled
  // by cos(pitch), m10 and m11 the roll.
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // Never negative, so the pitch from atan2 stays within -90..90 before wrapping; a pitch of -30
  // is returned as 330.
  const double cosPitch = std::hypot(m02, m22);
  const double pitch = std::atan2(-m12, cosPitch);
  double heading, roll;
  if (cosPitch > kGimbalCosine) {
    heading = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // m02 and m22 have both shrunk to almost nothing here and hold no usable direction. With the
    // roll taken as 0, -m20 and m00 are the sine and cosine of the heading.
    heading = std::atan2(-m20, m00);
    roll = 0.0;
  }
  return {WrapDegrees(pitch / kDeg2RadD), WrapDegrees(heading / kDeg2RadD),
          WrapDegrees(roll / kDeg2RadD)};
}

Quat Quat::AngleAxis(float angleDegrees, const Vec3& axis) {
  const Vec3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return identity;
  const double half = angleDegrees * kDeg2RadD * 0.5;
  const float s = static_cast<float>(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

void Quat::ToAngleAxis(float& angleDegrees, Vec3& axis) const {
  const Quat q = Normalize(*this);
  const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  // Runs from 0 to 360, since s is not negative while w may be: (0, -0.7071, 0, -0.7071) reads as
  // 270 degrees about down, not 90 about up.
  angleDegrees = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
  // With almost no vector part there is no axis to recover, so right stands in and the division is
  // avoided.
  axis = s > 1e-7f ? Vec3{q.x / s, q.y / s, q.z / s} : Vec3::right;
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return identity;
  const Vec3 side = Vec3::Cross(up, f);
  const float sideLength = side.Magnitude();
  if (sideLength < Vec3::kNormalizeEpsilon) return FromToRotation(Vec3::forward, f);
  const Vec3 r = side / sideLength;
  // f and r are perpendicular unit vectors, so their cross product is already a unit up.
  return FromBasis(r, Vec3::Cross(f, r), f);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = from.Normalized();
  const Vec3 b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return identity;
  const float d = Vec3::Dot(a, b);
  // For opposite directions the cross product and 1 + d both vanish, which leaves nothing to
  // normalise below. A half turn about any perpendicular does the job.
  if (d < -1.0f + 1e-6f) return AngleAxis(180.0f, detail::AnyPerpendicular(a));
  // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
  const Vec3 c = Vec3::Cross(a, b);
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quat Quat::Inverse(const Quat& q) {
  const float sqrLength = Dot(q, q);
  if (sqrLength == 0.0f) return identity;
  // The squared length, not the length, makes the product with q the identity: (0, 0, 0, 2)
  // inverts to (0, 0, 0, 0.5).
  return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

Quat Quat::Normalize(const Quat& q) {
  const float length = std::sqrt(Dot(q, q));
  if (length < 1e-15f) return identity;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float Quat::Angle(const Quat& a, const Quat& b) {
  // The absolute value counts q and -q as one rotation and keeps the angle at 180 or less.
  const float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quat Quat::SlerpUnclamped(const Quat& a, const Quat& b, float t) {
  float d = Dot(a, b);
  Quat to = b;
  // The dot product is the cosine of half the turn between the two, so a negative one means more
  // than 180 degrees. Negating b keeps its rotation and takes the shorter way round.
  if (d < 0.0f) {
    to = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  if (d > 0.9995f) {
    // So close that the arc is a line; the sine weights would divide by almost zero.
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    // For a 120 degree turn theta is 60 degrees; at t = 0.5 both weights are sin 30 / sin 60 =
    // 0.577.
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Normalize(
      {a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb});
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quat Quat::LerpUnclamped(const Quat& a, const Quat& b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  // Blends along the straight chord and normalises, so the path matches SlerpUnclamped but the
  // turning speed is not constant in t.
  return Normalize({a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                    a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t});
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also keeps the division below from being by zero.
  if (angle == 0.0f) return to;
  // At 90 degrees apart, a step of 30 gives t = 1/3.
  return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

}  // namespace eng
