#pragma once
// The shape of one collider, in the collider's own frame (already scaled). The frame's origin is
// the shape's centre; a capsule lies along the frame's x, y or z axis.
#include <memory>

#include "engine/math/vec3.h"
#include "engine/physics/triangle_mesh.h"

namespace eng {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 size{1, 1, 1};   // box: full edge lengths
  float radius = 0.5f;  // sphere and capsule
  float height = 2.0f;  // capsule: end to end, caps included; below 2 * radius it is a sphere
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const TriangleMesh> mesh;  // mesh: shared, never changed once handed over
  Vec3 meshScale{1, 1, 1};                   // mesh: the collider's scale, applied to vertices

  static ShapeDesc Box(const Vec3& size) {
    ShapeDesc d;
    d.size = size;
    return d;
  }
  static ShapeDesc Sphere(float radius) {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    return d;
  }
  static ShapeDesc Capsule(float radius, float height, int direction = 1) {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
  }
  static ShapeDesc Mesh(std::shared_ptr<const TriangleMesh> mesh) {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.mesh = std::move(mesh);
    return d;
  }
};

}  // namespace eng
