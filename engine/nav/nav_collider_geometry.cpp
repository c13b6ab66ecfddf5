#include "engine/nav/nav_collider_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace eng {
namespace {

// A box turned by more than this about a level axis no longer fits a yaw-only obstacle box, so
// its world bounds stand in for it (a little more blocked space, never less).
constexpr float kLevelTolerance = 1e-4f;

Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::array<Vec3, 8> BoxCorners(const Transform& t, const Vec3& center, const Vec3& half) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const Vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
    corners[static_cast<std::size_t>(i)] = t.TransformPoint(center + Vec3::Scale(sign, half));
  }
  return corners;
}

NavBox BoundsBox(const Vec3* points, std::size_t count) {
  Vec3 lo = points[0];
  Vec3 hi = points[0];
  for (std::size_t i = 1; i < count; ++i) {
    lo = Vec3::Min(lo, points[i]);
    hi = Vec3::Max(hi, points[i]);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f, 0.0f};
}

// Recast walks a triangle only when Cross(b - a, c - a) points up, so each face is wound to face
// out of the box; deciding that from the world corners keeps mirrored (negative) scales right.
void AddBoxTriangles(const std::array<Vec3, 8>& corners, NavGeometry& geometry) {
  // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; two triangles per face.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  const int base = static_cast<int>(geometry.vertices.size());
  geometry.vertices.insert(geometry.vertices.end(), corners.begin(), corners.end());
  const Vec3 middle = (corners[0] + corners[7]) * 0.5f;
  for (const auto& f : kFaces) {
    const Vec3& a = corners[static_cast<std::size_t>(f[0])];
    const Vec3 normal = Vec3::Cross(corners[static_cast<std::size_t>(f[1])] - a,
                                    corners[static_cast<std::size_t>(f[2])] - a);
    const bool outward = Vec3::Dot(normal, a - middle) >= 0;
    const int order[6] = {f[0], f[1], f[2], f[0], f[2], f[3]};
    for (int i = 0; i < 6; i += 3) {
      geometry.triangles.push_back(base + order[i]);
      geometry.triangles.push_back(base + order[outward ? i + 1 : i + 2]);
      geometry.triangles.push_back(base + order[outward ? i + 2 : i + 1]);
    }
  }
}

void MarkWalkable(NavGeometry& geometry, std::size_t firstTriangle, bool walkable) {
  // An empty list means all walkable; once one triangle is not, every triangle needs its entry.
  if (walkable && geometry.walkable.empty()) return;
  geometry.walkable.resize(firstTriangle, 1);
  geometry.walkable.resize(static_cast<std::size_t>(geometry.TriangleCount()), walkable ? 1 : 0);
}

bool AddBox(const BoxCollider& box, bool ground, NavGeometry& geometry) {
  const Transform& t = box.transform();
  const Vec3 half = Abs(box.size()) * 0.5f;
  if (half.x <= 0 || half.y <= 0 || half.z <= 0) return false;
  const std::array<Vec3, 8> corners = BoxCorners(t, box.center(), half);
  if (ground) {
    const std::size_t first = static_cast<std::size_t>(geometry.TriangleCount());
    AddBoxTriangles(corners, geometry);
    MarkWalkable(geometry, first, true);
    return true;
  }
  if (std::fabs(t.up().y) >= 1.0f - kLevelTolerance) {
    const Vec3 scale = Abs(t.lossyScale());
    geometry.obstacles.push_back(
        {t.TransformPoint(box.center()), Vec3::Scale(half, scale), t.eulerAngles().y});
  } else {
    geometry.obstacles.push_back(BoundsBox(corners.data(), corners.size()));
  }
  return true;
}

float LargestScale(const Transform& t) {
  const Vec3 s = Abs(t.lossyScale());
  return std::max({s.x, s.y, s.z});
}

bool AddSphere(const SphereCollider& sphere, NavGeometry& geometry) {
  const Transform& t = sphere.transform();
  const float r = std::fabs(sphere.radius()) * LargestScale(t);
  if (r <= 0) return false;
  geometry.obstacles.push_back({t.TransformPoint(sphere.center()), {r, r, r}, 0.0f});
  return true;
}

bool AddCapsule(const CapsuleCollider& capsule, NavGeometry& geometry) {
  const Transform& t = capsule.transform();
  const float scale = LargestScale(t);
  const float r = std::fabs(capsule.radius()) * scale;
  if (r <= 0) return false;
  Vec3 axis;
  const int d = capsule.direction();
  (d == 0 ? axis.x : d == 2 ? axis.z : axis.y) = 1;
  const float reach = std::max(std::fabs(capsule.height()) * 0.5f * scale - r, 0.0f);
  const Vec3 center = t.TransformPoint(capsule.center());
  const Vec3 tip = t.rotation() * axis * reach;
  const Vec3 ends[2] = {center - tip, center + tip};
  NavBox box = BoundsBox(ends, 2);
  box.halfExtents = box.halfExtents + Vec3{r, r, r};
  geometry.obstacles.push_back(box);
  return true;
}

bool AddMesh(const MeshCollider& meshCollider, bool ground, NavGeometry& geometry) {
  const TriangleMesh* mesh = meshCollider.mesh().get();
  if (!mesh || mesh->TriangleCount() == 0 || !mesh->Validate().empty()) return false;
  const Transform& t = meshCollider.transform();
  const int base = static_cast<int>(geometry.vertices.size());
  const std::size_t first = static_cast<std::size_t>(geometry.TriangleCount());
  for (const Vec3& v : mesh->vertices) geometry.vertices.push_back(t.TransformPoint(v));
  for (std::size_t i = 0; i < mesh->TriangleCount() * 3; ++i) {
    geometry.triangles.push_back(base + static_cast<int>(mesh->indices[i]));
  }
  MarkWalkable(geometry, first, ground);
  return true;
}

}  // namespace

bool AddColliderGeometry(const Collider& collider, bool ground, NavGeometry& geometry) {
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    return AddBox(*box, ground, geometry);
  }
  if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    return AddMesh(*mesh, ground, geometry);
  }
  // Round shapes give no floor worth walking on; as ground they still block what they fill.
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    return AddSphere(*sphere, geometry);
  }
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    return AddCapsule(*capsule, geometry);
  }
  return false;
}

}  // namespace eng
