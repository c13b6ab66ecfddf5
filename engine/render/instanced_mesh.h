#pragma once
// One unit shape on the GPU, drawn many times in one call: the mesh's vertices and triangles,
// plus a buffer of per-copy data (InstanceData) that grows to the largest batch seen and is then
// reused, so steady frames upload without reallocating.
#include <cstddef>
#include <vector>

#include "engine/render/draw_batches.h"
#include "engine/render/primitive_geometry.h"

namespace eng {

class InstancedMesh {
 public:
  InstancedMesh() = default;
  ~InstancedMesh();
  InstancedMesh(const InstancedMesh&) = delete;
  InstancedMesh& operator=(const InstancedMesh&) = delete;

  void Upload(const MeshData& mesh);
  // Draws every copy in one call; nothing for an empty list.
  void Draw(const std::vector<InstanceData>& instances);
  bool empty() const { return indexCount_ == 0; }
  std::size_t triangleCount() const { return static_cast<std::size_t>(indexCount_) / 3; }

 private:
  unsigned vao_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned instanceBuffer_ = 0;
  int indexCount_ = 0;
  std::size_t instanceCapacity_ = 0;
};

}  // namespace eng
