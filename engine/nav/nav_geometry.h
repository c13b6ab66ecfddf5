#pragma once
// What the navigation mesh is baked from: a triangle soup in world space plus solid boxes. The
// city loader fills this from the ground, the streets and the buildings.
#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"

namespace eng {

// A static box whose volume no agent may stand in. Boxes turn only about the vertical, which is
// all the city's buildings need.
struct NavBox {
  Vec3 center;
  Vec3 halfExtents;
  float yawDegrees = 0;
};

struct NavGeometry {
  std::vector<Vec3> vertices;
  // Three vertex indices per triangle, wound so that (b - a) x (c - a) points up for walkable
  // ground: the voxeliser treats a downward-facing triangle as a ceiling, whatever its slope.
  std::vector<int> triangles;
  // One entry per triangle; 0 keeps a triangle off the mesh whatever its slope (it still blocks
  // the space it fills). Empty means every triangle may be walked.
  std::vector<std::uint8_t> walkable;
  std::vector<NavBox> obstacles;

  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // Appends a level rectangle at height y spanning [minX, maxX] x [minZ, maxZ] (two triangles).
  void AddGroundQuad(float minX, float minZ, float maxX, float maxZ, float y, bool canWalk = true);
};

}  // namespace eng
