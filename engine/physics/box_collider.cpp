/*
 * Hands a box's changes to the base class and builds its scaled shape on request.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

namespace eng {

SF_REGISTER(eng::BoxCollider, "Eng.BoxCollider", SF_BASES(eng::Collider));

void BoxCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

ShapeDesc BoxCollider::Shape(const Vec3& scale) const {
  // Absolute scales keep a mirrored box positive: size (1, 2, 1) at scale (-2, 1, 1) gives (2, 2,
  // 1).
  return ShapeDesc::Box(
      Vec3::Scale(size_, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}));
}

}  // namespace eng
