#pragma once
// The leap off a high roof edge: one clip, and at its end always a dive (the backward dive, or a
// trick dive after a clip chosen by testIndex). It has no fall of its own.
#include <vector>

#include "engine/anim/clip_transition.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/air/air_buttons.h"
#include "game/player/air/air_state.h"
#include "game/player/states/required_list.h"

namespace game {

class JumpCorner : public AirState {
  SF_TYPE(JumpCorner)

  float jumpForce = 0;
  float jumpForwardForce = 0;  // along the camera's flat forward, normalised
  AirButtons buttons;
  int testIndex = -1;  // 0 or more: the clip of the next entry only
  RequiredList<eng::ClipTransition> jumpAnimations;
  std::vector<eng::Ref<PlayerStateBase>> fallStates;  // rebuilt at every entry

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

 private:
  void EndIn(bool trickDive);
};

}  // namespace game
