#pragma once
// The fast head-first drop, its cap raised to the speed the hero had when it began (up to 120).
// From it the hero touches down, opens the gadget, uses the special skill, swings, starts a trick
// dive or an air zip, or air-zip-attacks. The backward dive swings and air-zips its own way.
#include "engine/anim/clip_transition.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/air/air_buttons.h"
#include "game/player/air/air_state.h"
#include "game/player/states/required_list.h"

namespace game {

class Dive : public AirState {
  SF_TYPE(Dive)

  static constexpr float kMaxRaisedCap = 120;

  bool isReversed = false;
  RequiredList<eng::Ref<PlayerStateBase>> diveTrickStates;  // the trick button's choice
  float swingMaxHeight = 50;
  AirButtons buttons;
  RequiredList<eng::ClipTransition> fallAnimations;
  float initialHeight = 0;
  float defaultMaxVelocity = 0;

  template <class V>
  void Fields(V& v) {
    AirState::Fields(v);
    v("isReversed", isReversed);
    v("diveTrickStates", diveTrickStates);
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
  bool StartTrick();
};

// A dive with a pose: no further trick, and 5 experience points for every second it lasts.
class DiveTrick : public Dive {
  SF_TYPE(DiveTrick)

  float expRewardTimer = 1;  // carries over from one trick dive to the next

  template <class V>
  void Fields(V& v) {
    Dive::Fields(v);
  }

  void UpdateState() override;
  void GetInput() override;
};

namespace air {
constexpr int kTrickExp = 5;
// Counts the trick timer down and grants the points to the world's save each time it runs out.
void TrickReward(eng::World& world, float& timer, float dt);
}  // namespace air

}  // namespace game
