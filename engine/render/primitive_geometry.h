#pragma once
// The vertex data of the meshes the shapes are drawn with (see draw_mesh.h): positions with normals
// and triangles. Triangles face outward for the renderer's winding rule: in this left-handed world
// a triangle seen from its front runs counter-clockwise on screen, which makes the cross product of
// its edges point away from the viewer, against the outward normal.
#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/render/draw_mesh.h"

namespace eng {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
};

// A mesh at a detail level (clamped to the levels there are), in the unit box of its shape (see
// primitive_shape.h): the hemisphere is the sphere's upper half, the tube the cylinder's side.
MeshData BuildDrawMesh(DrawMesh mesh, int detail);

}  // namespace eng
