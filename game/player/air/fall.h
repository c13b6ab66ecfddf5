#pragma once
// The drop with light steering that most airborne moves end in (also the glide's slow fall). From
// it the hero touches down, swings, uses the special skill, air-zip-attacks, dives after 0.8 s,
// opens the glider or starts an air zip.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/air/air_buttons.h"
#include "game/player/air/air_state.h"
#include "game/player/states/required_list.h"

namespace game {

class Fall : public AirState {
  SF_TYPE(Fall)

  static constexpr float kDiveAfter = 0.8f;  // seconds of falling before the forward dive

  float swingMaxHeight = 50;
  AirButtons buttons;
  RequiredList<eng::ClipTransition> fallAnimations;
  float initialHeight = 0;
  float fallTimer = 0;

  template <class V>
  void Fields(V& v) {
    AirState::Fields(v);
    v("swingMaxHeight", swingMaxHeight);
    v("fallAnimations", fallAnimations);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;
  void GetInput() override;

 protected:
  float SteeringClamp() const override { return 0.1f; }

 private:
  void Rules();
};

}  // namespace game
