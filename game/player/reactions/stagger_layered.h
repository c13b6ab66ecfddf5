#pragma once
// The flinch played additively on animation layer 1 over whatever the hero is doing, for hits on
// a state that cannot be staggered: the current state keeps running underneath.
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/states/player_state_base.h"

namespace eng {
class AnimLayer;
}

namespace game {

class StaggerLayered : public PlayerStateBase {
  SF_TYPE(StaggerLayered)

  static constexpr int kOverrideLayer = 1;

  std::vector<eng::ClipTransition> staggerAnimations;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("staggerAnimations", staggerAnimations);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void ExitState() override;

 protected:
  eng::AnimLayer* overrideLayer = nullptr;  // owned by the animation player, which outlives us

 private:
  void ClipEnd();
  void ShowHitSpark();

  eng::AnimState playedState_;
};

}  // namespace game
