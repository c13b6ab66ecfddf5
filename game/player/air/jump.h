#pragma once
// The plain jump (also the high jump off water and the jump off the top of a climb): the vertical
// speed cancelled, an up and a forward impulse, light steering, and the fall once the hero sinks.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/air/air_buttons.h"
#include "game/player/air/air_state.h"
#include "game/player/states/handover_targets.h"
#include "game/player/states/required_list.h"

namespace game {

class Jump : public AirState, public IClimbTimeoutTarget {
  SF_TYPE(Jump)

  float jumpForce = 0;         // impulse along this state's up axis
  float jumpForwardForce = 0;  // impulse along the camera's flat forward
  AirButtons buttons;
  int testIndex = -1;  // 0 or more: the clip every entry plays
  RequiredList<eng::ClipTransition> jumpAnimations;
  float climbTimeout = 0;  // walls are not caught while above 0; the climb sets it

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
  void SetClimbTimeout(float seconds) override { climbTimeout = seconds; }

 protected:
  bool CatchesWalls() const override { return climbTimeout <= 0; }
};

}  // namespace game
