/*
 * Gives skill states a common entry: the Attack entry runs, the cooldown starts and the
 * achievement event is raised, so entering the state is what counts as using the skill.
 */
#include "game/player/evade/skill_state_base.h"

#include "game/foundation/assets/skill.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void SkillStateBase::EnterState(StateMachineController& stateMachine) {
  Attack::EnterState(stateMachine);
  StartCooldown(stateMachine);
  if (AchievementObserver* hub = SceneAchievements(world())) hub->onPlayerUseSkill.Raise();
}

float SkillStateBase::StartedCooldown(const Skill& skill, const Skin* skin) {
  // A base cooldown of 10 with a divisor of 2 starts at 5.
  return skill.coolDown / CooldownDivisor(skin);
}

void SkillStateBase::StartCooldown(StateMachineController& stateMachine) {
  if (!skillData) return;
  const PlayerManager* manager = stateMachine.playerManager.Get();
  // Written to the skill data rather than this state, so whatever shares that data sees the same
  // cooldown.
  skillData->currentCooldown =
      StartedCooldown(*skillData, manager ? manager->SelectedSkin() : nullptr);
}

}  // namespace game

SF_REGISTER(game::SkillStateBase, "Game.SkillStateBase", SF_BASES(game::Attack));
