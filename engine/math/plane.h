#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0, normal of unit length.
// Points on the normal's side have a positive distance to it.
#include "engine/math/ray.h"
#include "engine/math/vec3.h"

namespace eng {

struct Plane {
  Vec3 normal = Vec3::up;
  float distance = 0;

  Plane() = default;
  Plane(const Vec3& inNormal, const Vec3& inPoint);
  Plane(const Vec3& inNormal, float d);
  // Through three points; the normal follows Cross(b - a, c - a).
  Plane(const Vec3& a, const Vec3& b, const Vec3& c);

  float GetDistanceToPoint(const Vec3& point) const { return Vec3::Dot(normal, point) + distance; }
  bool GetSide(const Vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  Vec3 ClosestPointOnPlane(const Vec3& point) const {
    return point - normal * GetDistanceToPoint(point);
  }
  // True when the ray meets the plane ahead of its origin; `enter` is then the distance along the
  // ray. A ray parallel to the plane gives false and 0; one pointing away gives false and the
  // (negative) distance behind its origin.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace eng
