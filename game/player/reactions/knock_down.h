#pragma once
// Thrown off one's feet by a strong hit (or a boss's throw): no control and no contact with the
// others until the get-up clip ends in idle.
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/reactions/thrown_reaction.h"

namespace game {

class KnockDown : public ThrownReaction {
  SF_TYPE(KnockDown)

  std::vector<eng::ClipTransition> knockDownAnims;

  template <class V>
  void Fields(V& v) {
    ThrownReaction::Fields(v);
    v("knockDownAnims", knockDownAnims);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void ExitState() override;

 private:
  void ClipEnd();

  eng::AnimState playedState_;
};

}  // namespace game
