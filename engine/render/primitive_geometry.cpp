/*
 * Generates the vertices and triangle indices of the unit shapes on the CPU. BuildDrawMesh turns a
 * detail level into segment and ring counts and hands them to the generator for the shape. The
 * generators add vertices to a Builder, then join them by their 16-bit index, so a triangle's
 * corners must exist before it is added. They need not care about winding: the Builder reads the
 * stored normals and turns the triangle to match.
 */
#include "engine/render/primitive_geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTau = 6.28318530718f;

class Builder {
 public:
  std::uint16_t Vertex(const Vec3& position, const Vec3& normal) {
    data_.vertices.push_back({position, normal});
    return static_cast<std::uint16_t>(data_.vertices.size() - 1);
  }

  // Puts the triangle in front-facing order for its normals; a degenerate one is dropped.
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const auto& v = data_.vertices;
    const Vec3 cross = Vec3::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // At a sphere's pole a whole ring falls on one point, so one of the two triangles of a quad
    // there has no area and ends here.
    if (cross.SqrMagnitude() < 1e-12f) return;
    const Vec3 normal = v[a].normal + v[b].normal + v[c].normal;
    // A cross product along the summed normals means the back would show, and swapping two corners
    // reverses it. For edges (1,0,0) and (1,0,1) under an up normal the cross is (0,-1,0), the dot
    // product is negative and the order stays.
    if (Vec3::Dot(cross, normal) > 0) std::swap(b, c);
    data_.indices.insert(data_.indices.end(), {a, b, c});
  }

  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  MeshData Take() { return std::move(data_); }

 private:
  MeshData data_;
};

// A flat square of side 1 centred on the origin across the two axes u and v, facing normal.
void Face(Builder& b, const Vec3& center, const Vec3& u, const Vec3& v, const Vec3& normal) {
  const auto p0 = b.Vertex(center - u * 0.5f - v * 0.5f, normal);
  const auto p1 = b.Vertex(center + u * 0.5f - v * 0.5f, normal);
  const auto p2 = b.Vertex(center + u * 0.5f + v * 0.5f, normal);
  const auto p3 = b.Vertex(center - u * 0.5f + v * 0.5f, normal);
  b.Quad(p0, p1, p2, p3);
}

MeshData Box() {
  Builder b;
  const Vec3 axes[3] = {Vec3::right, Vec3::up, Vec3::forward};
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3& n = axes[axis];
    const Vec3& u = axes[(axis + 1) % 3];
    const Vec3& v = axes[(axis + 2) % 3];
    // Four vertices per face, 24 in all, keep the normals flat; shared corners would blend them.
    Face(b, n * 0.5f, u, v, n);
    Face(b, n * -0.5f, u, v, -n);
  }
  return b.Take();
}

Vec3 Around(int segment, int segments) {
  const float a = kTau * static_cast<float>(segment) / static_cast<float>(segments);
  return {std::cos(a), 0, std::sin(a)};
}

// Pole to pole, or from the top pole down to the equator only.
MeshData Sphere(int segments, int rings, bool upperHalf) {
  // The angle below still divides by the full ring count, so with 8 rings the half stops at ring
  // 4, a quarter turn from the pole. An odd count would end above the equator.
  const int drawnRings = upperHalf ? rings / 2 : rings;
  Builder b;
  for (int ring = 0; ring <= drawnRings; ++ring) {
    const float polar = kTau * 0.5f * static_cast<float>(ring) / static_cast<float>(rings);
    // The seam vertex is stored twice, at s = 0 and s = segments, so the index sums below need no
    // wrap-around.
    for (int s = 0; s <= segments; ++s) {
      const Vec3 n = Around(s, segments) * std::sin(polar) + Vec3::up * std::cos(polar);
      b.Vertex(n * 0.5f, n);
    }
  }
  const int row = segments + 1;
  for (int ring = 0; ring < drawnRings; ++ring) {
    for (int s = 0; s < segments; ++s) {
      const auto i = static_cast<std::uint16_t>(ring * row + s);
      b.Quad(i, static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i + row + 1),
             static_cast<std::uint16_t>(i + row));
    }
  }
  return b.Take();
}

// With its flat ends, or an open tube.
MeshData Cylinder(int segments, bool ends) {
  Builder b;
  for (int s = 0; s <= segments; ++s) {
    const Vec3 n = Around(s, segments);
    b.Vertex(n * 0.5f + Vec3::up * 0.5f, n);
    b.Vertex(n * 0.5f - Vec3::up * 0.5f, n);
  }
  for (int s = 0; s < segments; ++s) {
    // Vertices alternate top and bottom, so segment s starts at 2s and its neighbour at 2s + 2.
    const auto i = static_cast<std::uint16_t>(s * 2);
    b.Quad(i, static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i + 3),
           static_cast<std::uint16_t>(i + 2));
  }
  if (!ends) return b.Take();
  // The ends get rim vertices of their own, because the side's normals point outward rather than
  // up or down.
  for (const float y : {0.5f, -0.5f}) {
    const Vec3 n = Vec3::up * (y > 0 ? 1.0f : -1.0f);
    const auto center = b.Vertex(Vec3::up * y, n);
    const auto first = static_cast<std::uint16_t>(center + 1);
    for (int s = 0; s <= segments; ++s) b.Vertex(Around(s, segments) * 0.5f + Vec3::up * y, n);
    for (int s = 0; s < segments; ++s) {
      b.Triangle(center, static_cast<std::uint16_t>(first + s),
                 static_cast<std::uint16_t>(first + s + 1));
    }
  }
  return b.Take();
}

}  // namespace

MeshData BuildDrawMesh(DrawMesh mesh, int detail) {
  const int level = std::clamp(detail, 0, kDetailLevels - 1);
  const int segments = kRoundSegments[level];
  const int rings = kSphereRings[level];
  Builder b;
  switch (mesh) {
    case DrawMesh::Box:
      return Box();
    case DrawMesh::Sphere:
      return Sphere(segments, rings, false);
    case DrawMesh::Hemisphere:
      return Sphere(segments, rings, true);
    case DrawMesh::Cylinder:
      return Cylinder(segments, true);
    case DrawMesh::Tube:
      return Cylinder(segments, false);
    case DrawMesh::Plane:
      Face(b, Vec3::zero, Vec3::right, Vec3::forward, Vec3::up);
      break;
    case DrawMesh::Quad:
      Face(b, Vec3::zero, Vec3::right, Vec3::up, Vec3::back);
      break;
  }
  return b.Take();
}

}  // namespace eng
