/*
 * Tests and grows axis-aligned boxes by turning center and extents into low and high corners and
 * comparing axis by axis. Growing goes back through SetMinMax, which rebuilds center and extents
 * from the corners.
 */
#include "engine/math/bounds.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace eng {

// Expects min <= max on each axis; a reversed pair gives negative extents, and Contains then
// rejects every point. Corners 2 and 6 give extents 2 and center 4.
void Bounds::SetMinMax(const Vec3& min, const Vec3& max) {
  extents = (max - min) * 0.5f;
  center = min + extents;
}

bool Bounds::Contains(const Vec3& point) const {
  const Vec3 lo = Min(), hi = Max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
         point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vec3 lo = Min(), hi = Max(), otherLo = other.Min(), otherHi = other.Max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
         lo.z <= otherHi.z && hi.z >= otherLo.z;
}

// The current box always counts, so start from a box at the first point, or its old position stays
// enclosed.
void Bounds::Encapsulate(const Vec3& point) {
  SetMinMax(Vec3::Min(Min(), point), Vec3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vec3::Min(Min(), other.Min()), Vec3::Max(Max(), other.Max()));
}

Vec3 Bounds::ClosestPoint(const Vec3& point) const {
  const Vec3 lo = Min(), hi = Max();
  return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
          Mathf::Clamp(point.z, lo.z, hi.z)};
}

// Cuts the ray against the three pairs of faces and keeps the overlap of the spans. Distances are
// in multiples of ray.direction: from origin 0 with direction 2, faces at 1 and 3 give the span
// 0.5 to 1.5.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const Vec3 lo = Min(), hi = Max();
  float enter = Mathf::NegativeInfinity;
  float exit = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = ray.origin[axis];
    const float direction = ray.direction[axis];
    // Handled apart because dividing by zero gives NaN when the origin lies on a face.
    if (direction == 0.0f) {
      // Parallel to this pair of faces: a miss unless the ray runs between them.
      if (origin < lo[axis] || origin > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - origin) / direction;
    float t1 = (hi[axis] - origin) / direction;
    // A negative direction meets the high face first.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::fmax(enter, t0);
    exit = std::fmin(exit, t1);
  }
  // A negative exit puts the whole box behind the origin; enter past exit means the spans never
  // overlap.
  if (exit < 0.0f || enter > exit) return false;
  distance = std::fmax(enter, 0.0f);
  return true;
}

bool Bounds::IntersectRay(const Ray& ray) const {
  float distance = 0.0f;
  return IntersectRay(ray, distance);
}

}  // namespace eng
