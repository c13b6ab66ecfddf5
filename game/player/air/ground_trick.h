#pragma once
// A show-off move on the ground from the trick button: a random trick clip that ends in walking,
// with exits to the jump, a corner jump off a high roof edge, the combo, the throw, the special
// skill and the dodge.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/ground/ground_state.h"
#include "game/player/states/required_list.h"

namespace game {

class GroundTrick : public GroundState {
  SF_TYPE(GroundTrick)

  static constexpr float kCornerHeight = 90;  // a roof edge above this is leapt off
  static constexpr float kCornerImpulse = 70;

  RequiredList<eng::ClipTransition> trickAnims;
  bool rootMotion = false;

  template <class V>
  void Fields(V& v) {
    GroundState::Fields(v);
    v("trickAnims", trickAnims);
    v("rootMotion", rootMotion);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;

 private:
  void CornerOrJump();
  void RootMotion(bool on);
};

}  // namespace game
