#pragma once
// The hero held by a boss: told which node holds it before it is entered.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/player/states/player_state_base.h"

namespace game {

class GrabVictimState : public PlayerStateBase {
  SF_TYPE(GrabVictimState)

  eng::Ref<eng::Transform> grabberTransform;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
  }
};

}  // namespace game
