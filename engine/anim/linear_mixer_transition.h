#pragma once
// A one-parameter blend of clips placed at thresholds along the parameter (a run cycle blended by
// speed). Thresholds rise strictly from child to child.
//   "glideLoop": {"children": [{"clip": "GlideLeft", "threshold": -45},
//                              {"clip": "Glide", "threshold": 0},
//                              {"clip": "GlideRight", "threshold": 45}]}
#include <string>
#include <vector>

#include "engine/anim/transition_timing.h"
#include "engine/data/checked_struct_codec.h"

namespace eng {

struct LinearMixerChild {
  std::string clip;
  float threshold = 0;

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("threshold", threshold);
  }
};

struct LinearMixerTransition : TransitionTiming {
  std::vector<LinearMixerChild> children;
  float defaultParameter = 0;  // the parameter each play starts with

  template <class V>
  void Fields(V& v) {
    v("children", children);
    v("defaultParameter", defaultParameter);
    TransitionTiming::Fields(v);
  }

  std::string Problem() const;
};

template <>
struct FieldCodec<LinearMixerTransition> : CheckedStructCodec<LinearMixerTransition> {};

}  // namespace eng
