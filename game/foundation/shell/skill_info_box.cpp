/*
 * Sorts one skill into a button state from the save data, testing ownership first and
 * prerequisites second. The state is a snapshot that holds until LoadSkillData runs again.
 */
#include "game/foundation/shell/skill_info_box.h"

#include <algorithm>

#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void SkillInfoBox::LoadSkillData() {
  const UserData* user = SceneUserData();
  if (!skillData || !user) {
    state_ = SkillBoxState::Locked;
    return;
  }
  const auto owned = [&](const Skill* s) {
    return std::find(user->unlockedSkills.begin(), user->unlockedSkills.end(), s) !=
           user->unlockedSkills.end();
  };
  if (owned(skillData)) {
    state_ =
        skillData->skillType == SkillType::Special ? SkillBoxState::Equip : SkillBoxState::Unlocked;
    return;
  }
  // Null entries count as met and an empty list passes, so a skill without prerequisites is
  // unlockable at once.
  const bool ready = std::all_of(skillData->requiredSkills.begin(), skillData->requiredSkills.end(),
                                 [&](const Skill* s) { return !s || owned(s); });
  state_ = ready ? SkillBoxState::Unlockable : SkillBoxState::Locked;
}

}  // namespace game

SF_REGISTER(game::SkillInfoBox, "Game.SkillInfoBox", SF_BASES(eng::Component));
