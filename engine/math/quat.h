#pragma once
// A rotation as a unit quaternion. q * v rotates v; a * b applies b first, then a. Euler angles
// are in degrees and apply z, then x, then y: Euler(x, y, z) == AngleAxis(y, up) *
// AngleAxis(x, right) * AngleAxis(z, forward). A positive angle about an axis turns clockwise
// seen looking along the axis (AngleAxis(90, up) turns forward into right).
#include <stdexcept>

#include "engine/math/vec3.h"

namespace eng {

struct Quat {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static const Quat identity;
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  constexpr float& operator[](int i) {
    switch (i) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      case 3:
        return w;
      default:
        throw std::out_of_range("Quat index must be 0 to 3");
    }
  }
  constexpr float operator[](int i) const { return const_cast<Quat&>(*this)[i]; }

  // Each angle read back in [0, 360). Near the poles (x = +-90) the roll z reads as 0 and the
  // heading y carries the whole turn about the vertical.
  Vec3 EulerAngles() const;
  Quat Normalized() const { return Normalize(*this); }
  void ToAngleAxis(float& angleDegrees, Vec3& axis) const;

  Vec3 Forward() const;
  Vec3 Up() const;
  Vec3 Right() const;

  static Quat Euler(float x, float y, float z);
  static Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // A zero axis gives the identity.
  static Quat AngleAxis(float angleDegrees, const Vec3& axis);
  // The rotation whose forward is `forward` and whose up leans toward `up`. A zero forward gives
  // the identity; a forward parallel to up turns the forward axis onto it by the shortest arc.
  static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::up);
  static Quat FromToRotation(const Vec3& from, const Vec3& to);

  static constexpr float Dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Inverse of a unit rotation; a non-unit quaternion is inverted exactly, a zero one gives the
  // identity.
  static Quat Inverse(const Quat& q);
  // A (near) zero quaternion normalises to the identity.
  static Quat Normalize(const Quat& q);
  // Angle in degrees between two rotations, 0..180; rotations within about 0.16 degrees read 0.
  static float Angle(const Quat& a, const Quat& b);

  // All interpolations take the shortest path (q and -q are the same rotation).
  static Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped to [0, 1]
  static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
  static Quat Lerp(const Quat& a, const Quat& b, float t);  // normalised, t clamped
  static Quat LerpUnclamped(const Quat& a, const Quat& b, float t);
  // Turns from toward to by at most maxDegreesDelta, never past it.
  static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
};

inline constexpr Quat Quat::identity{0, 0, 0, 1};

constexpr Quat operator*(const Quat& a, const Quat& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vec3 operator*(const Quat& q, const Vec3& v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = 2.0f * Vec3::Cross(u, v);
  return v + q.w * t + Vec3::Cross(u, t);
}

// Rotations within about 0.16 degrees of each other compare equal (q and -q do not).
constexpr bool operator==(const Quat& a, const Quat& b) { return Quat::Dot(a, b) > 1.0f - 1e-6f; }
constexpr bool operator!=(const Quat& a, const Quat& b) { return !(a == b); }

inline Vec3 Quat::Forward() const { return *this * Vec3::forward; }
inline Vec3 Quat::Up() const { return *this * Vec3::up; }
inline Vec3 Quat::Right() const { return *this * Vec3::right; }

}  // namespace eng
