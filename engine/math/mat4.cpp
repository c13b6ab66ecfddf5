/*
 * Builds, combines and inverts 4x4 matrices stored column by column and applied to column vectors,
 * so in a * b the matrix b acts first. Translation sits in m[12] to m[14]. The view and projection
 * builders share one convention, a camera looking along +z and clip depth from -1 to 1, and must
 * be changed together. Inverse and Determinant both work from Adjugate, which computes in double.
 */
#include "engine/math/mat4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace eng {
namespace {

// Row 1 of column 3 is 3 * 4 + 1 = 13, the y translation. Both numbers are checked separately
// because a bad pair such as row 5, column 0 would still land inside the array.
int CheckedIndex(int row, int col) {
  if (row < 0 || row > 3 || col < 0 || col > 3) {
    throw std::out_of_range("Mat4 row and column must be 0 to 3");
  }
  return col * 4 + row;
}

// Cofactors of the column-major matrix a, in double: cameras far from the origin make float
// cancellation visible.
std::array<double, 16> Adjugate(const std::array<float, 16>& f) {
  std::array<double, 16> a;
  // Widened before any product is taken, so the differences below cancel in double precision.
  for (int i = 0; i < 16; ++i) a[i] = f[i];
  // The cofactors are written already transposed, in the same column-major layout, so dividing by
  // the determinant is all that Inverse has left to do.
  std::array<double, 16> inv;
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  return inv;
}

// Expands along the first column: a[0] to a[3] times the first row of the adjugate, which is
// stored at 0, 4, 8 and 12. adj must come from the same matrix as a.
double DeterminantFrom(const std::array<float, 16>& a, const std::array<double, 16>& adj) {
  return a[0] * adj[0] + a[1] * adj[4] + a[2] * adj[8] + a[3] * adj[12];
}

// Callers phrase the condition as what must hold, so a NaN argument to a greater-than test makes
// it false and throws.
void Require(bool condition, const char* message) {
  if (!condition) throw std::invalid_argument(message);
}

}  // namespace

float& Mat4::operator()(int row, int col) { return m[CheckedIndex(row, col)]; }
float Mat4::operator()(int row, int col) const { return m[CheckedIndex(row, col)]; }

Vec4 Mat4::GetColumn(int col) const {
  const int i = CheckedIndex(0, col);
  return {m[i], m[i + 1], m[i + 2], m[i + 3]};
}

// Entries of one row lie four apart, since each column takes four places.
Vec4 Mat4::GetRow(int row) const {
  const int i = CheckedIndex(row, 0);
  return {m[i], m[i + 4], m[i + 8], m[i + 12]};
}

void Mat4::SetColumn(int col, const Vec4& v) {
  const int i = CheckedIndex(0, col);
  m[i] = v.x;
  m[i + 1] = v.y;
  m[i + 2] = v.z;
  m[i + 3] = v.w;
}

// Divides by the resulting w, as projection matrices need. For matrices whose last row is 0, 0, 0,
// 1, w is 1 and MultiplyPoint3x4 gives the same point with less work.
Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
  const Vec4 r = *this * Vec4::Point(p);
  return Vec3{r.x, r.y, r.z} / r.w;
}

Vec3 Mat4::MultiplyPoint3x4(const Vec3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, so it suits directions and offsets. Surface normals under
// uneven scale need the inverse transpose instead.
Vec3 Mat4::MultiplyVector(const Vec3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::Transpose() const {
  Mat4 t;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) t.m[row * 4 + col] = m[col * 4 + row];
  }
  return t;
}

// The result is narrowed to float, so it can become 0 for a matrix that Inverse still handles: a
// uniform scale of 1e-20 has determinant 1e-60, which only a double holds. Don't use it to test
// whether an inverse exists.
float Mat4::Determinant() const { return static_cast<float>(DeterminantFrom(m, Adjugate(m))); }

Mat4 Mat4::Inverse() const {
  const std::array<double, 16> adj = Adjugate(m);
  const double det = DeterminantFrom(m, adj);
  // A singular matrix, or one whose determinant is NaN or infinite, yields the zero matrix instead
  // of an exception; callers that may pass one should check for it.
  if (det == 0.0 || !std::isfinite(det)) return zero;
  Mat4 inv;
  // Divided in double and narrowed last. For a uniform scale of 2, adj[0] is 4 and det is 8,
  // giving 0.5.
  for (int i = 0; i < 16; ++i) inv.m[i] = static_cast<float>(adj[i] / det);
  return inv;
}

Mat4 Mat4::Translate(const Vec3& t) {
  Mat4 r = identity;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::Scale(const Vec3& s) {
  // Only the diagonal is written, which relies on a default Mat4 having zeros elsewhere.
  // Perspective relies on the same.
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  r.m[15] = 1.0f;
  return r;
}

Mat4 Mat4::Rotate(const Quat& q) {
  // The formulas below hold for unit quaternions only; any other length would add scale or skew to
  // the matrix.
  const Quat n = Quat::Normalize(q);
  const float x2 = n.x * 2, y2 = n.y * 2, z2 = n.z * 2;
  const float xx = n.x * x2, yy = n.y * y2, zz = n.z * z2;
  const float xy = n.x * y2, xz = n.x * z2, yz = n.y * z2;
  const float wx = n.w * x2, wy = n.w * y2, wz = n.w * z2;
  Mat4 r;
  // Listed column by column, each group of four being the image of one axis. A quarter turn about
  // z has zz = 1 and wz = 1, so the first column is (0, 1, 0): x turns into y.
  r.m = {1 - (yy + zz),
         xy + wz,
         xz - wy,
         0,
         xy - wz,
         1 - (xx + zz),
         yz + wx,
         0,
         xz + wy,
         yz - wx,
         1 - (xx + yy),
         0,
         0,
         0,
         0,
         1};
  return r;
}

// Equals Translate(t) * Rotate(r) * Scale(s) without the two products: scaling on the right
// multiplies whole columns, and translating on the left only fills the last one. Points are thus
// scaled first, then rotated, then moved.
Mat4 Mat4::TRS(const Vec3& t, const Quat& r, const Vec3& s) {
  Mat4 out = Rotate(r);
  for (int i = 0; i < 3; ++i) out.m[i] *= s.x;
  for (int i = 4; i < 7; ++i) out.m[i] *= s.y;
  for (int i = 8; i < 11; ++i) out.m[i] *= s.z;
  out.m[12] = t.x;
  out.m[13] = t.y;
  out.m[14] = t.z;
  return out;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  Require(fovYDegrees > 0.0f && fovYDegrees < 180.0f,
          "perspective field of view must be in (0, 180)");
  Require(aspect > 0.0f && std::isfinite(aspect), "perspective aspect must be positive");
  Require(zNear > 0.0f && zFar > zNear && std::isfinite(zFar), "perspective needs 0 < near < far");
  // The angle is the full vertical one, hence the half: 90 degrees gives f = 1, and aspect then
  // narrows x alone.
  const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Mat4 r;
  r.m[0] = f / aspect;
  r.m[5] = f;
  // Together with m[14] this puts the near plane at -1 and the far plane at 1 after the divide by
  // w. With near 1 and far 3 the terms are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3.
  r.m[10] = (zFar + zNear) / (zFar - zNear);
  r.m[11] = 1.0f;  // w = view z: the camera looks along +z
  r.m[14] = -2.0f * zFar * zNear / (zFar - zNear);
  return r;
}

// Maps each range onto -1..1 and leaves w at 1. With left 0 and right 10, m[0] is 0.2 and m[12] is
// -1, so x = 10 lands on 1. Swapped limits are accepted and mirror that axis.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Require(right != left && top != bottom && zFar != zNear, "orthographic volume must not be flat");
  Mat4 r = identity;
  r.m[0] = 2.0f / (right - left);
  r.m[5] = 2.0f / (top - bottom);
  r.m[10] = 2.0f / (zFar - zNear);
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Mat4 Mat4::LookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
  const Quat inverseRotation = Quat::Inverse(Quat::LookRotation(target - eye, up));
  // The translation acts first and brings the eye to the origin; only then does the inverse
  // rotation turn the world about it. In the other order the eye would not end at the origin.
  return Rotate(inverseRotation) * Translate(-eye);
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  // The product is built in a separate matrix, so assigning it back to a or b is fine.
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
      r.m[col * 4 + row] = sum;
    }
  }
  return r;
}

Vec4 operator*(const Mat4& a, const Vec4& v) {
  const auto& m = a.m;
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Any tolerance comes from the Vec4 comparison, applied to each column on its own.
bool operator==(const Mat4& a, const Mat4& b) {
  for (int col = 0; col < 4; ++col) {
    if (a.GetColumn(col) != b.GetColumn(col)) return false;
  }
  return true;
}

}  // namespace eng
