#pragma once
// The vertex data of the unit shapes (see primitive_shape.h): positions with normals and
// triangles. Triangles face outward for the renderer's winding rule: in this left-handed world a
// triangle seen from its front runs counter-clockwise on screen, which makes the cross product of
// its edges point away from the viewer, against the outward normal.
#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/render_scene/primitive_shape.h"

namespace eng {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
};

// The capsule is drawn from cylinder and sphere copies (see draw_batches.h): it has no mesh, and
// asking for one gives an empty mesh.
MeshData BuildPrimitive(PrimitiveShape shape);

}  // namespace eng
