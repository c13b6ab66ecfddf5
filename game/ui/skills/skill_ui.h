#pragma once
// One skill of the skill list.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class Skill;

class SkillUI : public eng::Component {
  SF_TYPE(SkillUI)

  Skill* skillData = nullptr;

  template <class V>
  void Fields(V& v) {
    v("skillData", skillData);
  }
};

}  // namespace game
