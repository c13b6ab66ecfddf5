#include "tools/citygen/roof_edges.h"

#include "engine/math/vec3.h"

namespace citygen {
namespace {

using eng::Vec3;

// Moves the pair toward each other by the inset, along x when their x differ, else along z. Both
// are judged from where the corners were before any inset, so the order of the pairs does not
// matter.
void InsetPair(const Vec3& a, const Vec3& b, Vec3& movedA, Vec3& movedB) {
  if (a.x != b.x) {
    const float toward = a.x > b.x ? -kRimInset : kRimInset;
    movedA.x += toward;
    movedB.x -= toward;
  } else {
    const float toward = a.z > b.z ? -kRimInset : kRimInset;
    movedA.z += toward;
    movedB.z -= toward;
  }
}

// Horizontal, perpendicular to the edge, away from the building's middle.
Vec3 OutwardNormal(const Vec3& a, const Vec3& b, const Vec3& middle) {
  Vec3 n = Vec3{b.z - a.z, 0, a.x - b.x}.Normalized();
  const Vec3 mid = (a + b) * 0.5f;
  if (Vec3::Dot(n, Vec3{mid.x - middle.x, 0, mid.z - middle.z}) < 0) n = -n;
  return n;
}

}  // namespace

std::vector<game::ZipEdgeRecord> BoxRoofEdges(const game::CityBuilding& building) {
  const float top = building.height;
  const float ex = building.sizeX / 2;
  const float ez = building.sizeZ / 2;
  const float cx = building.x;
  const float cz = building.z;
  // Index 0 is corner 1 and so on.
  const Vec3 rim[4] = {{cx + ex, top, cz + ez},
                       {cx - ex, top, cz - ez},
                       {cx - ex, top, cz + ez},
                       {cx + ex, top, cz - ez}};
  Vec3 inset[4] = {rim[0], rim[1], rim[2], rim[3]};
  constexpr int kLoop[4][2] = {{0, 2}, {2, 1}, {1, 3}, {3, 0}};
  for (const auto& [i, j] : kLoop) InsetPair(rim[i], rim[j], inset[i], inset[j]);

  const Vec3 middle{cx, top, cz};
  std::vector<game::ZipEdgeRecord> edges;
  for (const auto& [i, j] : kLoop) {
    edges.push_back({inset[i], inset[j], OutwardNormal(inset[i], inset[j], middle)});
  }
  return edges;
}

}  // namespace citygen
