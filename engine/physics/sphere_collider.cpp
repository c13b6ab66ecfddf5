/*
 * A sphere's centre and radius: each setter stores its value, then reports it through
 * ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace eng {

SF_REGISTER(eng::SphereCollider, "Eng.SphereCollider", SF_BASES(eng::Collider));

void SphereCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ShapeDesc SphereCollider::Shape(const Vec3& scale) const {
  // Absolute values let mirrored scales work: radius 0.5 at scale (1, -3, 2) gives 1.5.
  const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return ShapeDesc::Sphere(radius_ * s);
}

}  // namespace eng
