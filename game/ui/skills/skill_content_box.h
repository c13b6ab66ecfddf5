#pragma once
// A skill card: icon, name, a background by the skill's kind, the locked mark until the skill is
// owned and the done mark after, and the skill's new badge.
#include <string>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/gadgets/menu_card.h"

namespace game {

class Skill;
class SkillUI;

class SkillContentBox : public MenuCard {
  SF_TYPE(SkillContentBox)

  eng::Ref<eng::Image> skillIcon;
  eng::Ref<eng::Text> skillName;
  eng::Ref<SkillUI> skillUI;
  eng::Ref<eng::Image> bg;
  std::string traversalBG;
  std::string combatBG;
  std::string specialBG;
  Skill* skillData = nullptr;

  template <class V>
  void Fields(V& v) {
    MenuCard::Fields(v);
    v("skillIcon", skillIcon);
    v("skillName", skillName);
    v("bg", bg);
    v("traversalBG", traversalBG);
    v("combatBG", combatBG);
    v("specialBG", specialBG);
  }

  void Update() override;

 protected:
  void ShowItem(eng::Object* content) override;
  bool HasItem() const override { return skillData != nullptr; }
  void MarkSeen() override;
  bool CoverBeforeSeen() const override { return true; }
};

}  // namespace game
