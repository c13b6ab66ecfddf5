/*
 * Fills a wheel slot from the save data: Reload finds the skill equipped at boxID, SetSkill shows
 * it together with the slot's lock, and Update keeps the remaining cooldown on screen.
 */
#include "game/hud/skill_wheel_slot.h"

#include <cstddef>

#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void SkillWheelSlot::Initiate() {
  Reload();
  PrepareImage();
}

void SkillWheelSlot::Reload() {
  const UserData* save = SceneUserData(world());
  Skill* equipped = nullptr;
  if (save && ValidBox(UserData::kSkillSlots)) {
    const auto box = static_cast<std::size_t>(boxID);
    // The equipped list may be shorter than the slot range, so its size is tested as well; a miss
    // leaves equipped null, which empties the slot.
    if (box < save->equipedSkills.size()) equipped = save->equipedSkills[box];
  }
  SetSkill(equipped);
}

void SkillWheelSlot::SetSkill(Skill* skill) {
  const UserData* save = SceneUserData(world());
  const bool inRange = boxID >= 0 && boxID < UserData::kSkillSlots;
  ReadLock(save && inRange ? &save->skillSlotUnlocked[static_cast<std::size_t>(boxID)] : nullptr);
  skillData = skill;
  ShowItem(skill ? &skill->skillImg : nullptr, skill ? &skill->skillName : nullptr);
}

void SkillWheelSlot::Update() {
  if (skillData && cooldown.Get()) ShowCooldownLeft(skillData->currentCooldown);
}

}  // namespace game

SF_REGISTER(game::SkillWheelSlot, "Game.SkillWheelSlot", SF_BASES(game::WheelSlot));
