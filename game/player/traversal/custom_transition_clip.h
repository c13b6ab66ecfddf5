#pragma once
// One start clip of the swing: which hand shoots the rope and which jumps off the swing fit it.
#include <vector>

#include "engine/anim/clip_transition.h"
#include "engine/data/fields.h"

namespace game {

struct CustomTransitionClip {
  eng::ClipTransition clip;
  bool isLeftArm = false;
  std::vector<int> desiredJump;  // indexes into the jump-off clips; empty: any

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("isLeftArm", isLeftArm);
    v("desiredJump", desiredJump);
  }
};

}  // namespace game
