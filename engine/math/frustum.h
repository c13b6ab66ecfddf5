#pragma once
// The six planes of a camera's view volume, for culling by bounds.
#include <array>

#include "engine/math/bounds.h"
#include "engine/math/mat4.h"
#include "engine/math/plane.h"

namespace eng {

class Frustum {
 public:
  // From projection * view, in OpenGL clip space (depth -1..1). The planes face inward.
  static Frustum FromViewProjection(const Mat4& viewProjection);

  // False only when the box lies wholly outside one plane: a box that straddles a corner of the
  // volume may pass, which costs a draw, never a missing object. A box with NaN in it fails.
  bool Intersects(const Bounds& bounds) const;

  const std::array<Plane, 6>& planes() const { return planes_; }

 private:
  std::array<Plane, 6> planes_;  // left, right, bottom, top, near, far
};

}  // namespace eng
