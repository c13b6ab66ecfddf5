/*
 * Holds an axis-aligned capsule's data, with the centre kept apart from the shape. Setters pass
 * changes on, while Fields exposes the raw values to a visitor.
 */
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  SF_TYPE(CapsuleCollider)

  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("center", center_);
    v("radius", radius_, FieldFlag::NonNegative);
    v("height", height_, FieldFlag::NonNegative);
    // Carries no range check, so Shape has to cope with values outside 0 to 2.
    v("direction", direction_);
  }

  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }  // end to end, caps included
  void SetHeight(float height);
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void SetDirection(int direction);             // anything else is an error and is ignored

 protected:
  ShapeDesc Shape(const Vec3& scale) const override;
  Vec3 LocalCenter() const override { return center_; }

 private:
  Vec3 center_;
  float radius_ = 0.5f;
  // With the 0.5 radius this leaves a straight middle of 1 between the caps.
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace eng
