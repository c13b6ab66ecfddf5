#pragma once
// Hints shown over play, each once, and the remover that clears a scene object once a skill is
// owned.
//
// SpecialTut: once some skill slot holds a skill and the first owned skill of its list is known,
// the hint at the special button shows the next time the hero stands on the ground in free play;
// the joystick is let go, the key stored, and the component's object goes.
// DodgeTutorial: at the first player level its hint shows exactly while some enemy has the hero
// as its target; from level 2 on the component's object goes.
// CompleteBuySkillTutorial: its object goes when it is switched on and the skill is owned.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/assets/skill.h"

namespace game {


class SpecialTut : public eng::Component {
  SF_TYPE(SpecialTut)

  std::string key;
  std::vector<Skill*> skillCheckList;
  eng::Ref<eng::GameObject> specialTut;

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("skillCheckList", skillCheckList);
    v("specialTut", specialTut);
  }

  void OnEnable() override;
  void Update() override;
};

class DodgeTutorial : public eng::Component {
  SF_TYPE(DodgeTutorial)

  static constexpr int kLastLevel = 1;  // the hint belongs to the first player level

  eng::Ref<eng::GameObject> dodgeTut;

  template <class V>
  void Fields(V& v) {
    v("dodgeTut", dodgeTut);
  }

  void Update() override;
};

class CompleteBuySkillTutorial : public eng::Component {
  SF_TYPE(CompleteBuySkillTutorial)

  Skill* dodgeSkill = nullptr;

  template <class V>
  void Fields(V& v) {
    v("dodgeSkill", dodgeSkill);
  }

  void OnEnable() override;
};

}  // namespace game
