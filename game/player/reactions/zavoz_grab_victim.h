#pragma once
// Held by the Zavoz boss: carried in front of it while the clip plays, then thrown into a
// knock-down away from it. Input is off for the hold and, again, for the knock-down.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/reactions/grab_sequence.h"
#include "game/player/states/grab_victim_state.h"

namespace game {

class ZavozGrabVictim : public GrabVictimState {
  SF_TYPE(ZavozGrabVictim)

  static constexpr float kReach = 4;
  static constexpr float kFaceSeconds = 0.2f;
  static constexpr float kCarrySeconds = 0.5f;

  eng::ClipTransition grabVictimAnimation;

  template <class V>
  void Fields(V& v) {
    GrabVictimState::Fields(v);
    v("grabVictimAnimation", grabVictimAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void ExitState() override;

 private:
  void ThrowOff();

  reaction::GrabSequence grab_;
};

}  // namespace game
