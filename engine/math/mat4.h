#pragma once
// A 4x4 matrix stored column by column (element (row, col) at col * 4 + row), so Data() can go to
// OpenGL as is. Points are columns: M * p, and A * B applies B first.
//
// Clip space follows OpenGL: after the perspective divide x, y and depth all run -1..1, with the
// near plane at depth -1 and the far plane at +1. View space is the game's own left-handed frame:
// the camera looks along +z with +y up and +x to the right, so no axis is flipped on the way.
#include <array>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/math/vec4.h"

namespace eng {

struct Mat4 {
  std::array<float, 16> m{};  // all zero by default, as the game logic expects

  static const Mat4 identity;
  static const Mat4 zero;

  // Checked: row and col must be 0..3.
  float& operator()(int row, int col);
  float operator()(int row, int col) const;
  Vec4 GetColumn(int col) const;
  Vec4 GetRow(int row) const;
  void SetColumn(int col, const Vec4& v);
  const float* Data() const { return m.data(); }

  Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Full projective transform of a point, with the divide by w.
  Vec3 MultiplyPoint(const Vec3& p) const;
  // A point through an affine matrix (no divide; the bottom row is ignored).
  Vec3 MultiplyPoint3x4(const Vec3& p) const;
  // A direction: rotation and scale only.
  Vec3 MultiplyVector(const Vec3& v) const;

  Mat4 Transpose() const;
  float Determinant() const;
  // The general inverse; a singular matrix gives the zero matrix (test Determinant() first where
  // that can happen).
  Mat4 Inverse() const;

  static Mat4 Translate(const Vec3& t);
  static Mat4 Scale(const Vec3& s);
  static Mat4 Rotate(const Quat& q);
  // Scale, then rotate, then translate: what a transform with this pose does to its children.
  static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);

  // Projections from the view space above into OpenGL clip space. They throw
  // std::invalid_argument for a degenerate volume (zero or negative size, near <= 0 for
  // perspective, a field of view outside (0, 180)), since a NaN matrix would only show as an
  // empty screen.
  static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // The view matrix (world to view) of a camera at eye looking at target, its up leaning toward
  // up. This is the inverse of the camera's own pose; a degenerate direction behaves as
  // Quat::LookRotation does.
  static Mat4 LookAt(const Vec3& eye, const Vec3& target, const Vec3& up = Vec3::up);
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, const Vec4& v);
// Column by column, with the vectors' approximate equality.
bool operator==(const Mat4& a, const Mat4& b);
inline bool operator!=(const Mat4& a, const Mat4& b) { return !(a == b); }

inline constexpr Mat4 Mat4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Mat4 Mat4::zero{};

}  // namespace eng
