/*
 * Supplies two-component vector arithmetic, much of it usable in constant expressions. The
 * arithmetic operators work component by component and return new values, while the compound forms
 * change the vector in place. Length-based helpers build on SqrMagnitude, and Normalized guards
 * its division against very short vectors. The angle, clamping and stepping functions are only
 * declared here and defined in vec2.cpp.
 */
#pragma once
// A point or direction on a plane (screen, touch, joystick): +x right, +y up. Angles are in
// degrees. Equality is approximate, as for Vec3.
#include <cmath>
#include <stdexcept>

namespace eng {

struct Vec2 {
  float x = 0;
  float y = 0;

  // Declared here but defined below the struct, because Vec2 is incomplete inside its own body and
  // cannot yet have constexpr members of its own type.
  static const Vec2 zero;
  static const Vec2 one;
  static const Vec2 up;
  static const Vec2 down;
  static const Vec2 left;
  static const Vec2 right;

  // At or below this length Normalized gives the zero vector, since dividing by so small a length
  // would mostly amplify rounding noise.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  constexpr float& operator[](int i) {
    switch (i) {
      case 0:
        return x;
      case 1:
        return y;
      default:
        throw std::out_of_range("Vec2 index must be 0 or 1");
    }
  }
  // Reuses the checked switch above. The cast only selects the mutable overload; the value comes
  // back as a copy, so a const vector is not modified.
  constexpr float operator[](int i) const { return const_cast<Vec2&>(*this)[i]; }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vec2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  static constexpr float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vec2& a, const Vec2& b);
  static constexpr Vec2 Scale(const Vec2& a, const Vec2& b) { return {a.x * b.x, a.y * b.y}; }
  // The vector turned 90 degrees counter-clockwise.
  static constexpr Vec2 Perpendicular(const Vec2& v) { return {-v.y, v.x}; }

  static Vec2 Lerp(const Vec2& a, const Vec2& b, float t);  // t clamped to [0, 1]
  // A t outside 0 to 1 extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static constexpr Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
  static float Angle(const Vec2& from, const Vec2& to);
  // Positive when the turn from `from` to `to` is counter-clockwise.
  static float SignedAngle(const Vec2& from, const Vec2& to);
  static Vec2 ClampMagnitude(const Vec2& v, float maxLength);  // negative counts as zero
  static Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta);
  static Vec2 SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, float smoothTime,
                         float maxSpeed, float deltaTime);
};

inline constexpr Vec2 Vec2::zero{0, 0};
inline constexpr Vec2 Vec2::one{1, 1};
inline constexpr Vec2 Vec2::up{0, 1};
inline constexpr Vec2 Vec2::down{0, -1};
inline constexpr Vec2 Vec2::left{-1, 0};
inline constexpr Vec2 Vec2::right{1, 0};

constexpr Vec2 operator+(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(const Vec2& v, float s) { return {v.x * s, v.y * s}; }
constexpr Vec2 operator*(float s, const Vec2& v) { return {v.x * s, v.y * s}; }
constexpr Vec2 operator/(const Vec2& v, float s) { return {v.x / s, v.y / s}; }

constexpr bool operator==(const Vec2& a, const Vec2& b) {
  // The limit is about 1e-5 squared, which spares a square root. Closeness does not chain: a == b
  // and b == c can hold while a != c, so this equality does not suit hashed or sorted keys.
  return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vec2& a, const Vec2& b) { return !(a == b); }

inline Vec2 Vec2::Normalized() const {
  const float length = Magnitude();
  return length > kNormalizeEpsilon ? *this / length : Vec2{};
}
inline float Vec2::Distance(const Vec2& a, const Vec2& b) { return (a - b).Magnitude(); }
inline Vec2 Vec2::Lerp(const Vec2& a, const Vec2& b, float t) {
  return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

}  // namespace eng
