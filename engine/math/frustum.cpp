#include "engine/math/frustum.h"

#include <cmath>

namespace eng {

namespace {

Plane Normalized(const Vec4& coefficients) {
  const Vec3 n{coefficients.x, coefficients.y, coefficients.z};
  const float length = n.Magnitude();
  if (length <= 0 || !std::isfinite(length)) return Plane(Vec3::up, 0.0f);
  return Plane(n / length, coefficients.w / length);
}

}  // namespace

Frustum Frustum::FromViewProjection(const Mat4& m) {
  // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a plane in world
  // space made of the matrix's rows.
  const Vec4 r0 = m.GetRow(0);
  const Vec4 r1 = m.GetRow(1);
  const Vec4 r2 = m.GetRow(2);
  const Vec4 r3 = m.GetRow(3);
  Frustum f;
  f.planes_[0] = Normalized(r3 + r0);
  f.planes_[1] = Normalized(r3 - r0);
  f.planes_[2] = Normalized(r3 + r1);
  f.planes_[3] = Normalized(r3 - r1);
  f.planes_[4] = Normalized(r3 + r2);
  f.planes_[5] = Normalized(r3 - r2);
  return f;
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const Plane& p : planes_) {
    const float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                        std::fabs(p.normal.z) * b.extents.z;
    // Written so that a NaN distance fails the test instead of passing it.
    if (!(p.GetDistanceToPoint(b.center) + reach >= 0)) return false;
  }
  return true;
}

}  // namespace eng
