#pragma once
// The springboard leap at the end of a zip: an up and a forward impulse, a wide field of view for
// the whole jump, a haptic tick, a notice to the achievements, and the forward dive once the hero
// sinks. No gadget from here.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/air/air_buttons.h"
#include "game/player/air/air_state.h"
#include "game/player/states/required_list.h"

namespace game {

class ZipPointJump : public AirState {
  SF_TYPE(ZipPointJump)

  static constexpr float kJumpFov = 100;

  float jumpForce = 0;
  float jumpForwardForce = 0;  // along the camera's flat forward, not normalised
  AirButtons buttons;
  int testIndex = -1;  // 0 or more: the clip every entry plays
  RequiredList<eng::ClipTransition> jumpAnimations;

  template <class V>
  void Fields(V& v) {
    AirState::Fields(v);
    v("jumpForce", jumpForce);
    v("jumpForwardForce", jumpForwardForce);
    v("testIndex", testIndex);
    v("jumpAnimations", jumpAnimations);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;
  void GetInput() override;
};

}  // namespace game
