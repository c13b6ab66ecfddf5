/*
 * Builds planes from a normal or three points, in normal-and-distance form, and finds where a ray
 * crosses them.
 */
#include "engine/math/plane.h"

#include <cmath>

namespace eng {

// normal is declared first, so distance is computed from the finished unit normal.
Plane::Plane(const Vec3& inNormal, const Vec3& inPoint)
    : normal(inNormal.Normalized()), distance(-Vec3::Dot(normal, inPoint)) {}

Plane::Plane(const Vec3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

Plane::Plane(const Vec3& a, const Vec3& b, const Vec3& c)
    : normal(Vec3::Cross(b - a, c - a).Normalized()), distance(-Vec3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vec3::Dot(ray.direction, normal);
  const float toPlane = -Vec3::Dot(ray.origin, normal) - distance;
  if (std::fabs(along) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  // An origin on the plane gives false.
  return enter > 0.0f;
}

}  // namespace eng
