#pragma once
// The skill list's bank: the page's skills in list order; the focused card's skill fills the
// detail box. The back key (Esc on the desktop) turns the list to one of its first six skills,
// drawn at random.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/ui/gadgets/menu_list_bank.h"
#include "game/ui/skills/skill_ui.h"

namespace game {

class SkillPropTab;

class SpecialListBank : public MenuListBank {
  SF_TYPE(SpecialListBank)

  static constexpr int kBackKeyPicks = 6;

  eng::Ref<SkillPropTab> skillPropTab;
  std::vector<eng::Ref<SkillUI>> skills;

  template <class V>
  void Fields(V& v) {
    v("skillPropTab", skillPropTab);
    v("skills", skills);
  }

  int GetListContentCount() override { return static_cast<int>(skills.size()); }
  eng::Object* GetListContent(int index) override { return ItemAt(skills, index); }

  void Update() override;

 protected:
  void Selected(MenuCard* previous, MenuCard* current) override;
};

}  // namespace game
