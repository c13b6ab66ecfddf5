#include "engine/render/draw_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
// How far, in pixels, a coarse surface may fall inside the true one.
constexpr float kSurfaceErrorPixels = 0.75f;
// Nearer than this (in metres of depth) a copy counts as reaching the eye.
constexpr float kNearestDepth = 1e-3f;

// The largest radius, in pixels, each level draws within the surface error. A sphere of n
// segments and m rings falls furthest short of its radius r at the middle of each face, by
// r (1 - cos(pi / n) cos(pi / 2m)); a tube, only at the middle of each side, by less, so the
// sphere's figure serves a capsule's three parts at once.
const std::array<float, kDetailLevels>& LargestRadiusPixels() {
  static const std::array<float, kDetailLevels> largest = [] {
    std::array<float, kDetailLevels> r{};
    for (int level = 0; level < kDetailLevels; ++level) {
      const float n = static_cast<float>(kRoundSegments[level]);
      const float m = static_cast<float>(kSphereRings[level]);
      const float shortfall = 1 - std::cos(kPi / n) * std::cos(kPi / (2 * m));
      r[static_cast<std::size_t>(level)] = kSurfaceErrorPixels / shortfall;
    }
    return r;
  }();
  return largest;
}

}  // namespace

bool IsRound(DrawMesh mesh) {
  return mesh == DrawMesh::Sphere || mesh == DrawMesh::Hemisphere || mesh == DrawMesh::Cylinder ||
         mesh == DrawMesh::Tube;
}

int DrawMeshSlot(DrawMesh mesh, int detail) {
  // In drawing order: the box, the round meshes level by level, then the flat ones.
  switch (mesh) {
    case DrawMesh::Plane:
      return kDrawMeshSlots - 2;
    case DrawMesh::Quad:
      return kDrawMeshSlots - 1;
    case DrawMesh::Sphere:
    case DrawMesh::Hemisphere:
    case DrawMesh::Cylinder:
    case DrawMesh::Tube: {
      const int round = static_cast<int>(mesh) - static_cast<int>(DrawMesh::Sphere);
      return 1 + round * kDetailLevels + std::clamp(detail, 0, kDetailLevels - 1);
    }
    case DrawMesh::Box:
      break;
  }
  return 0;  // the box, and whatever a corrupt value names
}

DetailView DetailView::Of(const Vec3& eye, const Mat4& view, const Mat4& projection,
                          int heightPixels) {
  DetailView d;
  // The view's +z row is the camera's forward in the world.
  const Vec3 forward{view.m[2], view.m[6], view.m[10]};
  const float length = forward.Magnitude();
  if (length < 1e-6f || heightPixels <= 0) return d;
  d.forward = forward / length;
  d.eye = eye;
  d.orthographic = projection.m[11] == 0;
  d.pixelsPerMetre = std::fabs(projection.m[5]) * static_cast<float>(heightPixels) * 0.5f;
  if (!std::isfinite(d.pixelsPerMetre)) d.pixelsPerMetre = 0;
  return d;
}

int DetailLevel(const DetailView& view, const Vec3& centre, float radius, float reach) {
  if (!(view.pixelsPerMetre > 0) || !(radius > 0)) return 0;
  float pixels = radius * view.pixelsPerMetre;
  if (!view.orthographic) {
    const float depth = Vec3::Dot(centre - view.eye, view.forward) - reach;
    if (!(depth > kNearestDepth)) return 0;
    pixels /= depth;
  }
  const auto& largest = LargestRadiusPixels();
  for (int level = kDetailLevels - 1; level > 0; --level) {
    if (pixels <= largest[static_cast<std::size_t>(level)]) return level;
  }
  return 0;
}

}  // namespace eng
