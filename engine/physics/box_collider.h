/*
 * Holds a box as two separate parts: the size leaves scaled through Shape, the centre unscaled
 * through LocalCenter. The setters announce a change; a write through Fields does not.
 */
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
  SF_TYPE(BoxCollider)

  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("center", center_);
    v("size", size_, FieldFlag::NonNegative);
  }

  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);

 protected:
  ShapeDesc Shape(const Vec3& scale) const override;
  Vec3 LocalCenter() const override { return center_; }

 private:
  Vec3 center_;
  Vec3 size_{1, 1, 1};
};

}  // namespace eng
