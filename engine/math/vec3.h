#pragma once
// A point or direction in the game's space: +x right, +y up, +z forward (left-handed). Angles are
// in degrees. Equality is approximate, as the game logic expects: two vectors compare equal when
// they are closer than 1e-5.
#include <cmath>
#include <stdexcept>

namespace eng {

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  static const Vec3 zero;
  static const Vec3 one;
  static const Vec3 up;
  static const Vec3 down;
  static const Vec3 left;
  static const Vec3 right;
  static const Vec3 forward;
  static const Vec3 back;

  // Below this length a vector has no usable direction and normalises to zero.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  constexpr float& operator[](int i) {
    switch (i) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      default:
        throw std::out_of_range("Vec3 index must be 0, 1 or 2");
    }
  }
  constexpr float operator[](int i) const { return const_cast<Vec3&>(*this)[i]; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec3 Normalized() const;
  void Normalize() { *this = Normalized(); }

  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(const Vec3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vec3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  static constexpr float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // In the left-handed frame Cross(right, up) is forward.
  static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vec3& a, const Vec3& b);
  static Vec3 Normalize(const Vec3& v) { return v.Normalized(); }
  static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static Vec3 Min(const Vec3& a, const Vec3& b);
  static Vec3 Max(const Vec3& a, const Vec3& b);

  // t is clamped to [0, 1].
  static Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
  static constexpr Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Interpolates direction along the arc and length linearly; t is clamped to [0, 1].
  static Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
  static Vec3 SlerpUnclamped(const Vec3& a, const Vec3& b, float t);

  // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
  static float Angle(const Vec3& from, const Vec3& to);
  // Angle from `from` to `to`, positive when the turn is clockwise seen looking along `axis`
  // (so forward to right about up is +90).
  static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

  static Vec3 Project(const Vec3& v, const Vec3& onNormal);
  static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
  static constexpr Vec3 Reflect(const Vec3& direction, const Vec3& normal) {
    const float k = -2.0f * Dot(normal, direction);
    return {direction.x + k * normal.x, direction.y + k * normal.y, direction.z + k * normal.z};
  }
  // A negative maxLength counts as zero rather than flipping the vector.
  static Vec3 ClampMagnitude(const Vec3& v, float maxLength);
  // Moves at most maxDistanceDelta toward target without passing it.
  static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
  // Turns current toward target by at most maxDegreesDelta (negative turns away, stopping when
  // opposite) and changes its length by at most maxMagnitudeDelta.
  static Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxDegreesDelta,
                            float maxMagnitudeDelta);
  // Critically damped spring toward target; `velocity` is the caller's state between calls.
  static Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                         float maxSpeed, float deltaTime);
};

inline constexpr Vec3 Vec3::zero{0, 0, 0};
inline constexpr Vec3 Vec3::one{1, 1, 1};
inline constexpr Vec3 Vec3::up{0, 1, 0};
inline constexpr Vec3 Vec3::down{0, -1, 0};
inline constexpr Vec3 Vec3::left{-1, 0, 0};
inline constexpr Vec3 Vec3::right{1, 0, 0};
inline constexpr Vec3 Vec3::forward{0, 0, 1};
inline constexpr Vec3 Vec3::back{0, 0, -1};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3 operator*(float s, const Vec3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3 operator/(const Vec3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }

constexpr bool operator==(const Vec3& a, const Vec3& b) {
  return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vec3& a, const Vec3& b) { return !(a == b); }

inline Vec3 Vec3::Normalized() const {
  const float length = Magnitude();
  return length > kNormalizeEpsilon ? *this / length : Vec3{};
}
inline float Vec3::Distance(const Vec3& a, const Vec3& b) { return (a - b).Magnitude(); }
inline Vec3 Vec3::Min(const Vec3& a, const Vec3& b) {
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}
inline Vec3 Vec3::Max(const Vec3& a, const Vec3& b) {
  return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}
inline Vec3 Vec3::Lerp(const Vec3& a, const Vec3& b, float t) {
  return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

}  // namespace eng
