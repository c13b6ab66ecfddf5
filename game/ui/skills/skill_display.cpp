/*
 * Shared helpers for showing, buying and checking a skill; the last two look up the scene's save
 * data on each call.
 */
#include "game/ui/skills/skill_display.h"

#include <algorithm>

#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void PlaySkillClip(const eng::Ref<eng::VideoPlayer>& player, const Skill& skill) {
  if (eng::VideoPlayer* p = player.Get()) {
    p->SetClip(skill.desClip);
    p->Play();
  }
}

// Returns a reference to one of the three arguments, so the result lives only as long as the
// string passed in.
const std::string& SkillKindSprite(const Skill& skill, const std::string& traversal,
                                   const std::string& combat, const std::string& special) {
  switch (skill.skillType) {
    case SkillType::Special:
      return special;
    case SkillType::Combat:
      return combat;
    case SkillType::Traversal:
      break;
  }
  // Traversal and any value outside the enumerators end up here.
  return traversal;
}

bool BuySkill(const eng::World& world, Skill* skill) {
  UserData* user = SceneUserData(world);
  return skill && user && user->UnlockSkill(*skill, false);
}

bool OwnsSkill(const eng::World& world, const Skill* skill) {
  const UserData* user = SceneUserData(world);
  // Ownership goes by address: a copy of an owned skill does not count as owned.
  return skill && user &&
         std::find(user->unlockedSkills.begin(), user->unlockedSkills.end(), skill) !=
             user->unlockedSkills.end();
}

}  // namespace game
