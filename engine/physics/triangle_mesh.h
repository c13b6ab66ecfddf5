#pragma once
// Geometry of a static mesh collider. A triangle's front face is the side its normal
// Cross(b - a, c - a) points to; rays and sweeps only hit front faces, so a query that starts
// inside a closed mesh does not report it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec3.h"

namespace eng {

struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t TriangleCount() const { return indices.size() / 3; }
  // Empty when the mesh can be used; otherwise what is wrong with it, for the error message.
  std::string Validate() const;
};

}  // namespace eng
