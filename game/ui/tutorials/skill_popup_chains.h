#pragma once
// Two chains of popups that show how to get and use a skill.
//
// The buy chain: the menu popup (its caller is wired in the scene), then the skills-page popup,
// then the purchase popup while the skill list turns to the skill. It is over for good once its
// key is stored, and ends by itself as soon as its skill is owned, however it came.
//
// The equip chain: when no skill slot holds a skill, the first skill of activateSkills that is
// owned is the one of the lesson; at the next moment of free play (not paused, no rating prompt
// due or showing) the menu popup shows and the joystick is let go; then the skills-page popup, and
// the list turns to the skill.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/circular_list.h"
#include "game/foundation/assets/skill.h"
#include "game/ui/tutorials/tutorial_ui.h"

namespace game {

class BuySkillTutorial : public eng::Component {
  SF_TYPE(BuySkillTutorial)

  std::string key;
  Skill* activateSkill = nullptr;
  eng::Ref<TutorialUI> menu;
  eng::Ref<TutorialUI> skill;
  eng::Ref<TutorialUI> buy;
  eng::Ref<eng::CircularList> skillList;

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("activateSkill", activateSkill);
    v("menu", menu);
    v("skill", skill);
    v("buy", buy);
    v("skillList", skillList);
  }

  void OnEnable() override;
  void Update() override;

  void MenuComplete();
  void SkillComplete();
  void BuyComplete();

 private:
  void End();
};

class EquipSkillTutorial : public eng::Component {
  SF_TYPE(EquipSkillTutorial)

  std::string key;
  std::vector<Skill*> activateSkills;
  eng::Ref<TutorialUI> menu;
  eng::Ref<TutorialUI> skill;
  eng::Ref<eng::CircularList> skillList;
  Skill* detectedSkill = nullptr;  // found at run time

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("activateSkills", activateSkills);
    v("menu", menu);
    v("skill", skill);
    v("skillList", skillList);
  }

  void OnEnable() override;
  void Update() override;

  void MenuComplete();
  void SkillComplete();
};

// The first of the skills that the save data has unlocked, or null.
Skill* FirstUnlocked(const eng::World& world, const std::vector<Skill*>& skills);
// Some skill slot holds a skill.
bool AnySkillEquipped(const eng::World& world);
// Lets go of the shell's joystick, as a panel that stops play does.
void ReleaseJoystick(const eng::World& world);

}  // namespace game
