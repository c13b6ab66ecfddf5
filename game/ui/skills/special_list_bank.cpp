#include "game/ui/skills/special_list_bank.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/ui/skills/skill_content_box.h"
#include "game/ui/skills/skill_prop_tab.h"

namespace game {

void SpecialListBank::Selected(MenuCard* previous, MenuCard* current) {
  (void)previous;
  auto* now = dynamic_cast<SkillContentBox*>(current);
  SkillPropTab* tab = skillPropTab.Get();
  if (now && tab) tab->SelectSkill(now->skillUI.Get());
}

// A draw past the last skill (a list of fewer than six) is refused by the list and turns nothing.
void SpecialListBank::Update() {
  if (!world().input().GetKeyUp(eng::Key::Escape)) return;
  // Under a panel or a lesson's cover the key is not the list's.
  eng::CircularList* control = list();
  if (control && eng::UiSystem::Of(world()).Uncovered(gameObject()))
    control->SelectContentID(world().random().Range(0, kBackKeyPicks));
}

}  // namespace game

SF_REGISTER(game::SpecialListBank, "Game.SpecialListBank", SF_BASES(game::MenuListBank));
