/*
 * Adds a centre and radius to Collider, which reads them through the Shape and LocalCenter
 * overrides, so edits must go through the setters to be announced.
 */
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
  SF_TYPE(SphereCollider)

  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("center", center_);
    v("radius", radius_, FieldFlag::NonNegative);
  }

  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  // The radius grows with the largest of the three scales.
  ShapeDesc Shape(const Vec3& scale) const override;
  // Returned unscaled, unlike the radius that Shape gives.
  Vec3 LocalCenter() const override { return center_; }

 private:
  Vec3 center_;
  float radius_ = 0.5f;
};

}  // namespace eng
