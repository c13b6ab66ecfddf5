#pragma once
// The braking clip after a fast run. The slide is a recorded displacement replayed one entry per
// physics step in the model's heading, not friction, so every stop looks the same; at the clip's
// end the hero runs again (standing still, the running blend shows the standing pose).
#include <vector>

#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/ground/ground_state.h"

namespace game {

class StopSprint : public GroundState {
  SF_TYPE(StopSprint)

  eng::ClipTransition stopAnim;
  std::vector<eng::Vec3> motion;  // per physics step, in the model's frame
  int motionIndex = 0;

  template <class V>
  void Fields(V& v) {
    GroundState::Fields(v);
    v("stopAnim", stopAnim);
    v("motion", motion);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void LateFixedUpdateState() override;

 private:
  void HandOver();
};

}  // namespace game
