#pragma once
// How strongly a web line waves along its length: keys of (position along the line 0..1,
// weight), joined by straight pieces and held flat past the first and last key. No keys: the
// whole line waves fully.
//   "affectCurve": {"keys": [[0, 0], [0.5, 1], [1, 0]]}
#include <string>
#include <vector>

#include "engine/data/checked_struct_codec.h"
#include "engine/math/vec2.h"

namespace game {

struct AffectCurve {
  std::vector<eng::Vec2> keys;  // x: position along the line, y: weight

  template <class V>
  void Fields(V& v) {
    v("keys", keys);
  }

  float Evaluate(float t) const;
  // Keys out of order or not finite cannot be sampled.
  std::string Problem() const;
};

}  // namespace game

namespace eng {
template <>
struct FieldCodec<game::AffectCurve> : CheckedStructCodec<game::AffectCurve> {};
}  // namespace eng
