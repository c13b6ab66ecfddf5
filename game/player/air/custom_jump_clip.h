#pragma once
// One jump clip off a swing and the dive it ends in.
#include "engine/anim/clip_transition.h"

namespace game {

struct CustomJumpClip {
  eng::ClipTransition clip;
  bool diveReverse = false;  // ends in the backward dive instead of the forward one

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("diveReverse", diveReverse);
  }
};

}  // namespace game
