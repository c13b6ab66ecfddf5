#pragma once
// A skill's new badge: lit from its unlock until it has been looked at.
#include "engine/data/register_type.h"
#include "game/ui/menu/new_icon_checker.h"

namespace game {

class Skill;

class SkillIconChecker : public NewIconChecker {
  SF_TYPE(SkillIconChecker)

  Skill* skillData = nullptr;

  template <class V>
  void Fields(V& v) {
    NewIconChecker::Fields(v);
    v("skillData", skillData);
  }

  bool CheckActive() override;
};

}  // namespace game
