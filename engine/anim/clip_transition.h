#pragma once
// How to play one clip of the player's clip table. A transition without a clip name plays
// nothing; callers test HasClip where "no clip" is allowed.
//   "landAnim": {"clip": "LandToRun", "fadeDuration": 0.1, "speed": 1.2}
#include <string>

#include "engine/anim/transition_timing.h"
#include "engine/data/checked_struct_codec.h"

namespace eng {

struct ClipTransition : TransitionTiming {
  std::string clip;

  ClipTransition() = default;
  explicit ClipTransition(std::string clipName) : clip(std::move(clipName)) {}

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    TransitionTiming::Fields(v);
  }

  bool HasClip() const { return !clip.empty(); }
  std::string Problem() const { return TimingProblem(); }
};

template <>
struct FieldCodec<ClipTransition> : CheckedStructCodec<ClipTransition> {};

}  // namespace eng
