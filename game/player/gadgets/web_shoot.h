#pragma once
// The web-shot gadget: its shots leave the hand already looking where the hero faces.
#include "engine/data/register_type.h"
#include "game/player/gadgets/shot_gadget_state.h"

namespace game {

class WebShoot : public ShotGadgetState {
  SF_TYPE(WebShoot)

  template <class V>
  void Fields(V& v) {
    ShotGadgetState::Fields(v);
  }

 protected:
  eng::Quat ShotRotation() const override;
};

}  // namespace game
