#pragma once
// A posing trick dive without steering and without the air attack: an additive wind layer, its
// own camera angle and ground check, experience points like the other trick dives, and always
// the hard landing when it reaches the ground.
#include "engine/anim/clip_transition.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/air/air_buttons.h"
#include "game/player/air/air_state.h"
#include "game/player/states/required_list.h"

namespace game {

class DiveTrickReverse : public AirState {
  SF_TYPE(DiveTrickReverse)

  static constexpr float kMaxRaisedCap = 120;
  static constexpr int kWindLayer = 5;
  static constexpr float kWindWeight = 0.35f;

  eng::Ref<PlayerStateBase> swingState;           // in open air
  eng::Ref<PlayerStateBase> swingStateLowGround;  // ground close below
  float swingMaxHeight = 50;
  AirButtons buttons;
  RequiredList<eng::ClipTransition> fallAnimations;
  eng::ClipTransition windVelocity;
  float defaultMaxVelocity = 0;
  float expRewardTimer = 1;

  template <class V>
  void Fields(V& v) {
    AirState::Fields(v);
    v("swingState", swingState);
    v("swingStateLowGround", swingStateLowGround);
    v("swingMaxHeight", swingMaxHeight);
    v("fallAnimations", fallAnimations);
    v("windVelocity", windVelocity);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;
  void GetInput() override;
  bool GroundCheck() override;

 protected:
  float SteeringClamp() const override { return 0.1f; }

 private:
  void Rules();
};

}  // namespace game
