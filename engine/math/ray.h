#pragma once
// A half-line from origin along a unit direction.
#include "engine/math/vec3.h"

namespace eng {

struct Ray {
  Vec3 origin;
  Vec3 direction;

  Ray() = default;
  // The direction is stored normalised (zero stays zero), so distances along the ray are metres.
  Ray(const Vec3& origin, const Vec3& direction)
      : origin(origin), direction(direction.Normalized()) {}

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
