/*
 * Passes the skill of a picked list entry to the detail box, set before the load because
 * LoadSkillData takes no argument, and opens the equip wheel.
 */
#include "game/ui/skills/skill_prop_tab.h"

#include "game/ui/skills/skill_ui.h"

namespace game {

void SkillPropTab::SelectSkill(SkillUI* skillUI) {
  SkillInfoBox* box = skillInfoBox.Get();
  if (!box || !skillUI) return;
  box->skillData = skillUI->skillData;
  box->LoadSkillData();
}

void SkillPropTab::OpenWheel(Skill* skill) {
  if (SkillWheelManager* equip = wheel.Get()) equip->Open(skill);
}

}  // namespace game

SF_REGISTER(game::SkillPropTab, "Game.SkillPropTab", SF_BASES(game::HeroPropTab));
