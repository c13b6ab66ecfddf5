#include "game/hud/skill_wheel_slot.h"

#include <cstddef>

#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void SkillWheelSlot::Initiate() {
  const UserData* save = SceneUserData();
  Skill* equipped = nullptr;
  if (save && ValidBox(UserData::kSkillSlots)) {
    const auto box = static_cast<std::size_t>(boxID);
    locked = !save->skillSlotUnlocked[box];
    if (box < save->equipedSkills.size()) equipped = save->equipedSkills[box];
  } else {
    locked = true;
  }
  if (equipped) skillData = equipped;
  ShowItem(equipped ? &equipped->skillImg : nullptr, equipped ? &equipped->skillName : nullptr);
  PrepareImage();
}

}  // namespace game

SF_REGISTER(game::SkillWheelSlot, "Game.SkillWheelSlot", SF_BASES(game::WheelSlot));
