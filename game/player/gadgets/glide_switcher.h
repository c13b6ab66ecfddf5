#pragma once
// The wing gadget: firing it hands the flying over to the glide state at once. Picking it on the
// wheel has already shown the glider on the hero model.
#include "engine/data/register_type.h"
#include "game/player/gadgets/gadget_state_base.h"

namespace game {

class GlideSwitcher : public GadgetStateBase {
  SF_TYPE(GlideSwitcher)

  template <class V>
  void Fields(V& v) {
    GadgetStateBase::Fields(v);
  }

  void EnterState(StateMachineController& stateMachine) override;
  bool IsGlideSwitcher() const override { return true; }
};

}  // namespace game
