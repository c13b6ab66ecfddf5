/*
 * Checks a mesh before use and returns the first problem found, going from the index count to
 * index ranges to vertex values.
 */
#include "engine/physics/triangle_mesh.h"

#include <cmath>

namespace eng {

std::string TriangleMesh::Validate() const {
  if (indices.empty()) return "the mesh has no triangles";
  if (indices.size() % 3 != 0) {
    return "the index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  }
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Indices are unsigned, so only the upper bound matters: with 3 vertices, index 3 is rejected.
    if (indices[i] >= vertices.size()) {
      return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
             " but there are " + std::to_string(vertices.size()) + " vertices";
    }
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& v = vertices[i];
    // Covers vertices that no triangle uses as well.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "vertex " + std::to_string(i) + " is not a finite point";
    }
  }
  return {};
}

}  // namespace eng
