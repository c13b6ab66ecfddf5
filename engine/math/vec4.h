/*
 * Carries four-component values through much the same arithmetic as Vec2 and Vec3. Point and
 * Direction lift a Vec3 by setting w, and Xyz drops w again. The arithmetic treats w as an
 * ordinary fourth component, so it counts in lengths, dot products, normalisation and equality.
 */
#pragma once
// Four floats: homogeneous points for the renderer and packed parameters. Equality is
// approximate, as for Vec3.
#include <cmath>
#include <stdexcept>

#include "engine/math/vec3.h"

namespace eng {

struct Vec4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  static const Vec4 zero;
  static const Vec4 one;

  // A point (w = 1) or a direction (w = 0) for 4x4 transforms.
  static constexpr Vec4 Point(const Vec3& p) { return {p.x, p.y, p.z, 1.0f}; }
  // With w = 0 the translation part of a 4x4 transform has no effect on the vector.
  static constexpr Vec4 Direction(const Vec3& d) { return {d.x, d.y, d.z, 0.0f}; }
  // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), so a projected point needs its
  // divide by w done separately.
  constexpr Vec3 Xyz() const { return {x, y, z}; }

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
        throw std::out_of_range("Vec4 index must be 0 to 3");
    }
  }
  // Shares the range check of the mutable overload, so a bad index throws here too.
  constexpr float operator[](int i) const { return const_cast<Vec4&>(*this)[i]; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec4 Normalized() const;

  constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vec4& operator+=(const Vec4& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vec4& operator-=(const Vec4& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  constexpr Vec4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
  constexpr Vec4& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
  }

  static constexpr float Dot(const Vec4& a, const Vec4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static constexpr Vec4 LerpUnclamped(const Vec4& a, const Vec4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  static constexpr Vec4 Lerp(const Vec4& a, const Vec4& b, float t) {
    // A t of 1.5 is cut to 1, so the result does not run on past b.
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
};

inline constexpr Vec4 Vec4::zero{0, 0, 0, 0};
inline constexpr Vec4 Vec4::one{1, 1, 1, 1};

constexpr Vec4 operator+(const Vec4& a, const Vec4& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vec4 operator-(const Vec4& a, const Vec4& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vec4 operator*(const Vec4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vec4 operator*(float s, const Vec4& v) { return v * s; }
constexpr Vec4 operator/(const Vec4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }

constexpr bool operator==(const Vec4& a, const Vec4& b) {
  // A difference in w alone is enough to make two values unequal, so Point(p) and Direction(p) do
  // not match.
  return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vec4& a, const Vec4& b) { return !(a == b); }

inline Vec4 Vec4::Normalized() const {
  const float length = Magnitude();
  // The length includes w: (2, 2, 0, 1) has length 3 and becomes (2/3, 2/3, 0, 1/3), whose xyz
  // part is not a unit vector.
  return length > Vec3::kNormalizeEpsilon ? *this / length : Vec4{};
}

}  // namespace eng
