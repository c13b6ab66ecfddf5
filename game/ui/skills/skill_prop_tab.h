#pragma once
// The skills page of the hero menu: the skill list and the detail box of the focused skill,
// whose equip button opens the skill wheel.
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/ui/menu/hero_prop_tab.h"
#include "game/ui/skills/skill_info_box.h"
#include "game/ui/wheels/skill_wheel_manager.h"

namespace game {

class SkillUI;

class SkillPropTab : public HeroPropTab {
  SF_TYPE(SkillPropTab)

  eng::Ref<SkillInfoBox> skillInfoBox;
  eng::Ref<SkillWheelManager> wheel;

  template <class V>
  void Fields(V& v) {
    HeroPropTab::Fields(v);
    v("skillInfoBox", skillInfoBox);
    v("wheel", wheel);
  }

  void SelectSkill(SkillUI* skillUI);
  void OpenWheel(Skill* skill);
};

}  // namespace game
