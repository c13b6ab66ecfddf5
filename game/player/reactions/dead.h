#pragma once
// The hero's death: thrown like a knock-down, slow motion and the death camera, and at the clip's
// end the player-dead notice that opens the death panel. Nothing here leaves the state; the panel
// revives or respawns the hero from outside.
//
// The dead take no further hits or grabs: while current the state counts as invulnerable, so a
// second killing blow cannot run the death (and its notices) again.
#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/reactions/thrown_reaction.h"

namespace game {

class Dead : public ThrownReaction {
  SF_TYPE(Dead)

  static constexpr float kDeathTimeScale = 0.2f;

  eng::ClipTransition deadAnimation;
  eng::Ref<eng::GameObject> deadCam;

  template <class V>
  void Fields(V& v) {
    ThrownReaction::Fields(v);
    v("deadAnimation", deadAnimation);
    v("deadCam", deadCam);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void ExitState() override;

 private:
  void ClipEnd();
  // With no UI shell following the hero (a scene of a headless tool), nobody offers a revive or
  // a restart, so a death ends the run the way quitting does.
  void EndRunWithoutPanel();

  eng::AnimState playedState_;
  bool dataInvulnerable_ = false;
};

}  // namespace game
