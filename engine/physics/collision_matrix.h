#pragma once
// Which of the 32 layers collide with which. Symmetric: ignoring (a, b) also ignores (b, a).
// Everything collides with everything until told otherwise.
#include <array>
#include <cstdint>

namespace eng {

class CollisionMatrix {
 public:
  static constexpr int kLayerCount = 32;

  CollisionMatrix() { rows_.fill(~0u); }

  static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

  // Out-of-range layers are an error reported to the log; the matrix is left as it was.
  void SetIgnore(int a, int b, bool ignore);
  bool Ignores(int a, int b) const;
  bool Collides(int a, int b) const { return !Ignores(a, b); }
  // The layers (as bits) that collide with `layer`; 0 for an out-of-range layer.
  std::uint32_t CollidingMask(int layer) const { return IsLayer(layer) ? rows_[layer] : 0u; }

 private:
  std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace eng
