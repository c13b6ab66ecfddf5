#pragma once
// The GPU side of the effects: one stream buffer the frame's effect quads are written into and
// drawn from in one call. It grows to the largest frame seen and is then reused.
#include <cstddef>
#include <vector>

#include "engine/render/effect_geometry.h"

namespace eng {

class EffectMesh {
 public:
  EffectMesh() = default;
  ~EffectMesh();
  EffectMesh(const EffectMesh&) = delete;
  EffectMesh& operator=(const EffectMesh&) = delete;

  void Draw(const std::vector<EffectVertex>& vertices);

 private:
  void Create();

  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace eng
