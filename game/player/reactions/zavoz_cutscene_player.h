#pragma once
// The hero during the Zavoz boss's intro cutscene: the mission plays the hero's part and the
// quick-time dodge of the cutscene hands over to the right dodge.
#include "engine/anim/clip_transition.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/states/player_state_base.h"

namespace game {

class ZavozCutscenePlayer : public PlayerStateBase {
  SF_TYPE(ZavozCutscenePlayer)

  eng::ClipTransition cutsceneAnim;
  eng::Ref<PlayerStateBase> dodgeRight;  // the combat hub's right dodge

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("cutsceneAnim", cutsceneAnim);
    v("dodgeRight", dodgeRight);
  }

  void UpdateState() override;
  // Called by the boss mission when the cutscene reaches the hero's part.
  void TriggerAnim();
};

}  // namespace game
