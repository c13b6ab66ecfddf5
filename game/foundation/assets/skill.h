/*
 * Joins what the data says about a skill, read through Fields, with state that changes in play,
 * where Unlock and Checked set and clear isNew together with its stored key.
 */
#pragma once
// A skill: authored data plus its run-time cooldown. Keys: the asset name (owned) and
// name + "_isNew".
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace eng {
class World;
}

namespace game {

// Registered by enumerator name in the .cpp, so a new kind has to be added to that list as well.
enum class SkillType { Traversal = 0, Combat = 1, Special = 2 };

class Skill : public eng::Asset {
  SF_TYPE(Skill)

  std::string skillName;
  std::string skillImg;
  std::string skillDescription;
  std::vector<Skill*> requiredSkills;
  std::string desClip;
  float coolDown = 5;
  SkillType skillType = SkillType::Traversal;
  bool isNew = false;
  // Left out of Fields, so it starts at zero and does not come from the data.
  float currentCooldown = 0;

  template <class V>
  void Fields(V& v) {
    v("skillName", skillName);
    v("skillImg", skillImg);
    v("skillDescription", skillDescription);
    v("requiredSkills", requiredSkills);
    v("desClip", desClip);
    v("coolDown", coolDown, eng::FieldFlag::NonNegative);
    v("skillType", skillType);
    v("isNew", isNew);
  }

  void Unlock(eng::World& world);
  void Checked(eng::World& world);
  void DecreseCooldown(float amount);
};

}  // namespace game
