#pragma once
// A short flinch in place after an ordinary hit, with a push for a medium one; back to idle when
// the clip ends.
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/states/hit_reaction_state.h"

namespace game {

class Stagger : public HitReactionState {
  SF_TYPE(Stagger)

  static constexpr float kMediumPush = 12;

  std::vector<eng::ClipTransition> staggerAnimations;

  template <class V>
  void Fields(V& v) {
    HitReactionState::Fields(v);
    v("staggerAnimations", staggerAnimations);
  }

  void SetHitInfo(HitInfoPtr hit) { hitInfo = std::move(hit); }
  void EnterState(StateMachineController& stateMachine) override;
  void ExitState() override;

 private:
  void ClipEnd();

  eng::AnimState playedState_;
};

}  // namespace game
