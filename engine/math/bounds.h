#pragma once
// An axis-aligned box by its center and half-size (extents). Faces count as inside.
#include "engine/math/ray.h"
#include "engine/math/vec3.h"

namespace eng {

struct Bounds {
  Vec3 center;
  Vec3 extents;

  Bounds() = default;
  Bounds(const Vec3& center, const Vec3& size) : center(center), extents(size * 0.5f) {}

  Vec3 Size() const { return extents * 2.0f; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  void SetMinMax(const Vec3& min, const Vec3& max);

  bool Contains(const Vec3& point) const;
  bool Intersects(const Bounds& other) const;
  // Grows the box just enough to hold the point or the other box.
  void Encapsulate(const Vec3& point);
  void Encapsulate(const Bounds& other);
  // The point is returned as is when inside, else the nearest point on the surface.
  Vec3 ClosestPoint(const Vec3& point) const;
  // True when the ray hits the box; `distance` is where it enters along the ray (0 when the
  // origin is inside).
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const;
};

}  // namespace eng
