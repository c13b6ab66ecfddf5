#pragma once
// A static triangle mesh (ground, ramps, odd-shaped buildings). It cannot be a trigger or ride
// on a body: such a mesh collider is reported and left out of the world.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/triangle_mesh.h"

namespace eng {

class MeshCollider : public Collider {
  SF_TYPE(MeshCollider)

  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("vertices", vertices_);
    v("triangles", triangles_);
  }

  // Replaces the mesh; one mesh can be shared by many colliders.
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  const std::shared_ptr<const TriangleMesh>& mesh() const;

 protected:
  ShapeDesc Shape(const Vec3& scale) const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<std::uint32_t> triangles_;
  mutable std::shared_ptr<const TriangleMesh> mesh_;  // built from the fields on first use
};

}  // namespace eng
