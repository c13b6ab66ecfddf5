#include "engine/nav/nav_geometry.h"

namespace eng {

void NavGeometry::AddGroundQuad(float minX, float minZ, float maxX, float maxZ, float y,
                                bool canWalk) {
  // Keep the walkable list in step only once someone uses it, so plain soups stay flag-free.
  if (!canWalk && walkable.empty()) walkable.assign(static_cast<size_t>(TriangleCount()), 1);
  const int base = static_cast<int>(vertices.size());
  vertices.push_back({minX, y, minZ});
  vertices.push_back({minX, y, maxZ});
  vertices.push_back({maxX, y, maxZ});
  vertices.push_back({maxX, y, minZ});
  triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  if (!walkable.empty()) walkable.insert(walkable.end(), 2, canWalk ? 1 : 0);
}

}  // namespace eng
