/*
 * Fills in the skill side of an equip wheel: how many save slots there are, which are locked, and
 * how the chosen skill moves between them. Open stores that skill, and CanEquip, TakeOutOfSlots
 * and Equip all act on it.
 */
#include "game/ui/wheels/skill_wheel_manager.h"

#include <cstddef>

#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"

namespace game {

// The skill is stored before activation, so whatever runs on activation already finds it.
void SkillWheelManager::Open(Skill* skill) {
  skillDataToEquip = skill;
  gameObject().SetActive(true);
}

int SkillWheelManager::SlotCount() const { return UserData::kSkillSlots; }

bool SkillWheelManager::SlotLocked(const UserData& save, int slot) const {
  return !save.skillSlotUnlocked[static_cast<std::size_t>(slot)];
}

bool SkillWheelManager::CanEquip(const UserData& save) const {
  return equip::Owns(save.unlockedSkills, skillDataToEquip);
}

void SkillWheelManager::TakeOutOfSlots(UserData& save) {
  equip::TakeOut(save.equipedSkills, slots, skillDataToEquip,
                 [](SkillWheelSlot& widget) { widget.SetSkill(nullptr); });
}

void SkillWheelManager::Equip(UserData& save, int slot) {
  // Dereferences the stored skill, so it must not be null here; the save changes even when the
  // slot has no widget.
  save.EquipSkill(*skillDataToEquip, slot);
  if (SkillWheelSlot* widget = equip::SlotWidget(slots, slot)) widget->SetSkill(skillDataToEquip);
}

void SkillWheelManager::UnlockSlot(UserData& save, int slot) { save.UnlockSkillSlot(slot); }

void SkillWheelManager::ReloadDetails() {
  if (ISkillDetails* box = infoBox.Get()) box->LoadSkillData();
}

}  // namespace game

SF_REGISTER(game::SkillWheelManager, "Game.SkillWheelManager", SF_BASES(game::EquipWheel));
