/*
 * Plays the hero's cutscene clip when TriggerAnim is called, and on each update watches the dodge
 * input, which hands over to the right dodge.
 */
#include "game/player/reactions/zavoz_cutscene_player.h"

#include "engine/core/named_ops.h"
#include "game/player/input/input_manager.h"
#include "game/player/reactions/reaction_rules.h"

namespace game {

void ZavozCutscenePlayer::UpdateState() {
  PlayerStateBase::UpdateState();
  const InputManager* input = InputManager::instance(world());
  // The dodge does not wait for TriggerAnim: it is accepted from the state's first update, whether
  // or not the clip has started.
  if (input && input->dodge) reaction::Change(*this, dodgeRight.Get());
}

void ZavozCutscenePlayer::TriggerAnim() { reaction::Play(*this, cutsceneAnim); }

}  // namespace game

SF_REGISTER(game::ZavozCutscenePlayer, "Game.ZavozCutscenePlayer", SF_BASES(game::PlayerStateBase));
SF_OPERATIONS(game::ZavozCutscenePlayer, eng::Component,
              eng::op("TriggerAnim", &game::ZavozCutscenePlayer::TriggerAnim))
