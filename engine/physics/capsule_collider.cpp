/*
 * Stores a capsule's measurements, reports each accepted change through ShapeChanged and turns
 * them into a scaled shape along one of the three axes.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

SF_REGISTER(eng::CapsuleCollider, "Eng.CapsuleCollider", SF_BASES(eng::Collider));

void CapsuleCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // Refused before anything is stored, so the present shape stays and no rebuild is asked for.
  if (direction < 0 || direction > 2) {
    Log::Error("CapsuleCollider on \"" + gameObject().name() + "\": direction " +
               std::to_string(direction) + " is not 0 (x), 1 (y) or 2 (z)");
    return;
  }
  direction_ = direction;
  ShapeChanged();
}

// The axis takes its own scale; the radius the larger of the other two.
ShapeDesc CapsuleCollider::Shape(const Vec3& scale) const {
  const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  // Fields can store a direction that SetDirection would refuse; falling back to y keeps the index
  // into s in range.
  const int axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
  // The modulo picks the other two axes: for y, z and x. At scale (2, 3, -1), radius 0.5 becomes 1
  // and height 2 becomes 6.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  return ShapeDesc::Capsule(radius_ * across, height_ * s[axis], axis);
}

}  // namespace eng
