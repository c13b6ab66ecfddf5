#pragma once
// Held by the cat boss's whip: pulled in front of it while a root-motion clip plays, then on to
// the low idle. Input is off for the whole hold.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/reactions/grab_sequence.h"
#include "game/player/states/grab_victim_state.h"

namespace game {

class ZedavOdiGrabVictim : public GrabVictimState {
  SF_TYPE(ZedavOdiGrabVictim)

  static constexpr float kReach = 3.2f;
  static constexpr float kPullSeconds = 0.2f;

  eng::ClipTransition grabVictimAnimation;

  template <class V>
  void Fields(V& v) {
    GrabVictimState::Fields(v);
    v("grabVictimAnimation", grabVictimAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void ExitState() override;

 private:
  void ClipEnd();
  void SetRootMotion(bool on);

  reaction::GrabSequence grab_;
};

}  // namespace game
