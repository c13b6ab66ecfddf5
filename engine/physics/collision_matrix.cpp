/*
 * Edits and reads a symmetric table of layer pairs, one 32-bit row per layer, where a set bit
 * means the two collide.
 */
#include "engine/physics/collision_matrix.h"

#include <string>

#include "engine/core/log.h"

namespace eng {

void CollisionMatrix::SetIgnore(int a, int b, bool ignore) {
  if (!IsLayer(a) || !IsLayer(b)) {
    Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31 (got " +
               std::to_string(a) + " and " + std::to_string(b) + ")");
    return;
  }
  if (ignore) {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  } else {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  }
}

bool CollisionMatrix::Ignores(int a, int b) const {
  // A layer outside the table counts as ignored by everything.
  if (!IsLayer(a) || !IsLayer(b)) return true;
  return (rows_[a] & (1u << b)) == 0;
}

}  // namespace eng
