#include "engine/render/primitive_geometry.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr int kSegments = 20;  // around spheres and cylinders
constexpr int kRings = 12;     // pole to pole on spheres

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
    if (cross.SqrMagnitude() < 1e-12f) return;
    const Vec3 normal = v[a].normal + v[b].normal + v[c].normal;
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
    Face(b, n * 0.5f, u, v, n);
    Face(b, n * -0.5f, u, v, -n);
  }
  return b.Take();
}

Vec3 Around(int segment) {
  const float a = kTau * static_cast<float>(segment) / kSegments;
  return {std::cos(a), 0, std::sin(a)};
}

MeshData Sphere() {
  Builder b;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float polar = kTau * 0.5f * static_cast<float>(ring) / kRings;
    for (int s = 0; s <= kSegments; ++s) {
      const Vec3 n = Around(s) * std::sin(polar) + Vec3::up * std::cos(polar);
      b.Vertex(n * 0.5f, n);
    }
  }
  const int row = kSegments + 1;
  for (int ring = 0; ring < kRings; ++ring) {
    for (int s = 0; s < kSegments; ++s) {
      const auto i = static_cast<std::uint16_t>(ring * row + s);
      b.Quad(i, static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i + row + 1),
             static_cast<std::uint16_t>(i + row));
    }
  }
  return b.Take();
}

MeshData Cylinder() {
  Builder b;
  for (int s = 0; s <= kSegments; ++s) {
    const Vec3 n = Around(s);
    b.Vertex(n * 0.5f + Vec3::up * 0.5f, n);
    b.Vertex(n * 0.5f - Vec3::up * 0.5f, n);
  }
  for (int s = 0; s < kSegments; ++s) {
    const auto i = static_cast<std::uint16_t>(s * 2);
    b.Quad(i, static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i + 3),
           static_cast<std::uint16_t>(i + 2));
  }
  for (const float y : {0.5f, -0.5f}) {
    const Vec3 n = Vec3::up * (y > 0 ? 1.0f : -1.0f);
    const auto center = b.Vertex(Vec3::up * y, n);
    const auto first = static_cast<std::uint16_t>(center + 1);
    for (int s = 0; s <= kSegments; ++s) b.Vertex(Around(s) * 0.5f + Vec3::up * y, n);
    for (int s = 0; s < kSegments; ++s) {
      b.Triangle(center, static_cast<std::uint16_t>(first + s),
                 static_cast<std::uint16_t>(first + s + 1));
    }
  }
  return b.Take();
}

}  // namespace

MeshData BuildPrimitive(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
      return Box();
    case PrimitiveShape::Sphere:
      return Sphere();
    case PrimitiveShape::Cylinder:
      return Cylinder();
    case PrimitiveShape::Plane: {
      Builder b;
      Face(b, Vec3::zero, Vec3::right, Vec3::forward, Vec3::up);
      return b.Take();
    }
    case PrimitiveShape::Quad: {
      Builder b;
      Face(b, Vec3::zero, Vec3::right, Vec3::up, Vec3::back);
      return b.Take();
    }
    case PrimitiveShape::Capsule:
      break;
  }
  return {};
}

}  // namespace eng
