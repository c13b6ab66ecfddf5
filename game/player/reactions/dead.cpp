/*
 * Runs the hero's death from the throw to the notice that follows the clip. Entering makes the
 * state invulnerable, slows time, turns on the death camera and hooks ClipEnd to the clip. ClipEnd
 * turns input off and either calls Die, when someone listens for it, or quits. Leaving undoes the
 * invulnerability, slow motion and camera, but not the input lock, which is left to whoever brings
 * the hero back.
 */
#include "game/player/reactions/dead.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/player/player/player_manager.h"
#include "game/player/reactions/reaction_rules.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void Dead::EnterState(StateMachineController& stateMachine) {
  ThrownReaction::EnterState(stateMachine);
  // Keeps the configured value so that ExitState can restore it instead of simply clearing the
  // flag.
  dataInvulnerable_ = isInvulnerable;
  isInvulnerable = true;
  Throw();
  playedState_ = reaction::PlayFromStart(*this, deadAnimation);
  if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = kDeathTimeScale;
  if (eng::GameObject* cam = deadCam.Get()) cam->SetActive(true);
  // Without a clip ClipEnd runs right here, before onPlayerDie is raised.
  reaction::AtClipEnd(playedState_, [this] { ClipEnd(); });
  if (AchievementObserver* hub = SceneAchievements(world())) hub->onPlayerDie.Raise();
}

void Dead::ClipEnd() {
  playedState_.ClearEndCallback();
  // If the hero has already left this state, a late clip end must not lock input or report the
  // death.
  if (!reaction::IsCurrent(*this)) return;
  reaction::SetInputDisabled(world(), true);
  StateMachineController* machine = fsm.Get();
  PlayerManager* manager = machine ? machine->playerManager.Get() : nullptr;
  if (manager && !manager->playerDead.empty()) {
    manager->Die();
  } else {
    EndRunWithoutPanel();
  }
}

void Dead::EndRunWithoutPanel() {
  eng::Log::Info("The hero is dead and no death panel offers a revive or a restart: the run ends");
  eng::Application::Quit(world());
}

void Dead::ExitState() {
  ThrownReaction::ExitState();
  playedState_.ClearEndCallback();
  isInvulnerable = dataInvulnerable_;
  GetUp();
  if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = 1;
  if (eng::GameObject* cam = deadCam.Get()) cam->SetActive(false);
}

}  // namespace game

SF_REGISTER(game::Dead, "Game.Dead", SF_BASES(game::ThrownReaction));
