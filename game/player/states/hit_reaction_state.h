#pragma once
// A state entered because of one hit (stagger, knock-down, death): the controller hands it the
// hit before entering it, so it can push away from the attacker.
#include "engine/data/register_type.h"
#include "game/player/damage/hit_info.h"
#include "game/player/states/player_state_base.h"

namespace game {

class HitReactionState : public PlayerStateBase {
  SF_TYPE(HitReactionState)

  HitInfoPtr hitInfo;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
  }
};

}  // namespace game
