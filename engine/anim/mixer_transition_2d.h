#pragma once
// A two-parameter blend of clips placed at points of the parameter plane (a run blended by speed
// and heading, a climb blended by direction). No two children share a point.
//   "climb": {"children": [{"clip": "ClimbHold", "position": [0, 0]},
//                          {"clip": "ClimbUp", "position": [1, 0]},
//                          {"clip": "ClimbLeft", "position": [0, -1]},
//                          {"clip": "ClimbRight", "position": [0, 1]}]}
#include <string>
#include <vector>

#include "engine/anim/transition_timing.h"
#include "engine/data/checked_struct_codec.h"
#include "engine/math/vec2.h"

namespace eng {

struct MixerChild2D {
  std::string clip;
  Vec2 position;

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("position", position);
  }
};

struct MixerTransition2D : TransitionTiming {
  std::vector<MixerChild2D> children;
  Vec2 defaultParameter;

  template <class V>
  void Fields(V& v) {
    v("children", children);
    v("defaultParameter", defaultParameter);
    TransitionTiming::Fields(v);
  }

  std::string Problem() const;
};

template <>
struct FieldCodec<MixerTransition2D> : CheckedStructCodec<MixerTransition2D> {};

}  // namespace eng
