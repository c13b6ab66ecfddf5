/*
 * Fills a card from the skill taken out of the content handed to it, then refreshes its ownership
 * marks each frame.
 */
#include "game/ui/skills/skill_content_box.h"

#include "game/foundation/assets/skill.h"
#include "game/ui/skills/skill_display.h"
#include "game/ui/skills/skill_icon_checker.h"
#include "game/ui/skills/skill_ui.h"

namespace game {

void SkillContentBox::ShowItem(eng::Object* content) {
  skillData = TakeItem(content, skillUI, &SkillUI::skillData, &SkillIconChecker::skillData);
  if (!skillData) return;
  if (eng::Image* back = bg.Get())
    back->SetSprite(SkillKindSprite(*skillData, traversalBG, combatBG, specialBG));
  ShowFace(skillIcon, skillData->skillImg, skillName, skillData->skillName);
}

void SkillContentBox::Update() {
  // Asked every frame, so a skill unlocked elsewhere changes the marks without the card being
  // filled again.
  if (skillData) ShowMarks(OwnsSkill(world(), skillData));
}

// Needs a skill: skillData is used unchecked.
void SkillContentBox::MarkSeen() { skillData->Checked(world()); }

}  // namespace game

SF_REGISTER(game::SkillContentBox, "Game.SkillContentBox", SF_BASES(game::MenuCard));
