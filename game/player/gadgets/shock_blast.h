#pragma once
// The shock-shot gadget: its shots are spawned unrotated and turn to their heading as they fly.
#include "engine/data/register_type.h"
#include "game/player/gadgets/shot_gadget_state.h"

namespace game {

class ShockBlast : public ShotGadgetState {
  SF_TYPE(ShockBlast)

  template <class V>
  void Fields(V& v) {
    ShotGadgetState::Fields(v);
  }
};

}  // namespace game
