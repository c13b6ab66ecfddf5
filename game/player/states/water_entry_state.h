#pragma once
// A state the controller starts when the hero meets water (swimming, skating): it is told which
// water volume before it is entered.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/player/states/player_state_base.h"

namespace game {

class WaterEntryState : public PlayerStateBase {
  SF_TYPE(WaterEntryState)

  eng::Ref<eng::Transform> waterTransform;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
  }
};

}  // namespace game
