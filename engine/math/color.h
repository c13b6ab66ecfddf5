/*
 * Does colour arithmetic channel by channel on four plain floats, alpha included. Nothing clamps
 * the channels, so sums and scaled colours may leave 0..1; Lerp limits only its factor. The
 * operations are constexpr, so colours can be computed at compile time.
 */
#pragma once
// A linear RGBA colour, each channel nominally 0..1. Default-constructed it is (0, 0, 0, 0).
// Equality is approximate, as for vectors.
#include <stdexcept>

namespace eng {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  // Declared const because Color is still incomplete here; the definitions after the struct make
  // them constexpr, and inline lets many sources include them.
  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;
  static const Color grey;
  static const Color clear;

  constexpr float& operator[](int i) {
    switch (i) {
      case 0:
        return r;
      case 1:
        return g;
      case 2:
        return b;
      case 3:
        return a;
      default:
        // In a constant expression, reaching this throw is a compile error instead of an
        // exception.
        throw std::out_of_range("Color index must be 0 to 3");
    }
  }
  // Borrows the mutable overload to share its switch and range check. The cast is harmless because
  // the channel is only read and is returned by value.
  constexpr float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

  constexpr Color& operator+=(const Color& o) {
    r += o.r;
    g += o.g;
    b += o.b;
    a += o.a;
    return *this;
  }
  constexpr Color& operator-=(const Color& o) {
    r -= o.r;
    g -= o.g;
    b -= o.b;
    a -= o.a;
    return *this;
  }
  // Alpha is scaled too: halving opaque white gives (0.5, 0.5, 0.5, 0.5). Set a again afterwards
  // to dim a colour without making it more transparent.
  constexpr Color& operator*=(float s) {
    r *= s;
    g *= s;
    b *= s;
    a *= s;
    return *this;
  }
  constexpr Color& operator/=(float s) {
    r /= s;
    g /= s;
    b /= s;
    a /= s;
    return *this;
  }

  // A t outside 0..1 extrapolates: from 0 to 1 with t = 1.5 gives 1.5.
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

constexpr Color operator+(const Color& x, const Color& y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
  return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel by channel: tints one colour by another.
constexpr Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }

// Compares the squared distance over all four channels with a limit near 1e-10, a distance of
// about 0.00001. One channel off by 0.000005 is equal (2.5e-11), by 0.00002 is not (4e-10).
// Equality is therefore not transitive, which makes it unfit for hashing or ordering.
constexpr bool operator==(const Color& x, const Color& y) {
  const Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace eng
