/*
 * Supplies a triangle mesh as a collider shape, either set directly or built from the serialized
 * fields.
 */
#include "engine/physics/mesh_collider.h"

namespace eng {

SF_REGISTER(eng::MeshCollider, "Eng.MeshCollider", SF_BASES(eng::Collider));

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

const std::shared_ptr<const TriangleMesh>& MeshCollider::mesh() const {
  // Also taken after SetMesh with null, which brings back the mesh from the fields.
  if (!mesh_) {
    auto built = std::make_shared<TriangleMesh>();
    built->vertices = vertices_;
    built->indices = triangles_;
    mesh_ = std::move(built);
  }
  return mesh_;
}

ShapeDesc MeshCollider::Shape(const Vec3& scale) const {
  ShapeDesc d = ShapeDesc::Mesh(mesh());
  // Scale travels in the descriptor, leaving shared vertices untouched.
  d.meshScale = scale;
  return d;
}

}  // namespace eng
