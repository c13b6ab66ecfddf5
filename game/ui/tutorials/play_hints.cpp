/*
 * Runs two hints and one remover, each of which destroys its own object once its condition is met.
 * The hints test their conditions every frame, while the remover tests the save data only when
 * enabled.
 */
#include "game/ui/tutorials/play_hints.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/player/player_spawner.h"
#include "game/ui/tutorials/player_state_checks.h"
#include "game/ui/tutorials/skill_popup_chains.h"

namespace game {

void SpecialTut::OnEnable() {
  if (eng::Prefs::GetInt(world(), key, 0) == 1) world().Destroy(gameObject());
}

void SpecialTut::Update() {
  if (GamePaused(world()) || !AnySkillEquipped(world())) return;
  if (!FirstUnlocked(world(), skillCheckList) || !PlayerIsGrounded(world())) return;
  if (eng::GameObject* hint = specialTut.Get()) hint->SetActive(true);
  ReleaseJoystick(world());
  // Stored as the hint is shown, so a later OnEnable reads 1 and removes the object before it can
  // show the hint again.
  eng::Prefs::SetInt(world(), key, 1);
  world().Destroy(gameObject());
}

void DodgeTutorial::Update() {
  if (!ScenePlayer(world())) return;
  const UserData* user = SceneUserData(world());
  // Level 1 passes and level 2 ends the hint. Without save data the level is unknown and the hint
  // keeps working.
  if (user && user->level() > kLastLevel) {
    world().Destroy(gameObject());
    return;
  }
  if (eng::GameObject* hint = dodgeTut.Get()) {
    const bool show = PlayerIsTargeted(world());
    // Switches the hint only when the answer changes.
    if (hint->activeSelf() != show) hint->SetActive(show);
  }
}

void CompleteBuySkillTutorial::OnEnable() {
  const UserData* user = SceneUserData(world());
  if (!user || !dodgeSkill) return;
  for (const Skill* skill : user->unlockedSkills) {
    if (skill == dodgeSkill) {
      world().Destroy(gameObject());
      return;
    }
  }
}

}  // namespace game

SF_REGISTER(game::SpecialTut, "Game.SpecialTut", SF_BASES(eng::Component));
SF_REGISTER(game::DodgeTutorial, "Game.DodgeTutorial", SF_BASES(eng::Component));
SF_REGISTER(game::CompleteBuySkillTutorial, "Game.CompleteBuySkillTutorial",
            SF_BASES(eng::Component));
