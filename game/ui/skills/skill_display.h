#pragma once
// What every box that shows a skill does alike: its clip in the box's player, its background by
// kind, and the paid unlock (skills carry no price: the save data grants it once every
// prerequisite is owned).
#include <string>

#include "engine/core/ref.h"
#include "engine/video/video_player.h"
#include "game/foundation/assets/skill.h"

namespace game {

void PlaySkillClip(const eng::Ref<eng::VideoPlayer>& player, const Skill& skill);
// The sprite of the skill's kind among the three.
const std::string& SkillKindSprite(const Skill& skill, const std::string& traversal,
                                   const std::string& combat, const std::string& special);
// Buys the skill with the world's save data (false without one); whether it owns the skill.
bool BuySkill(const eng::World& world, Skill* skill);
bool OwnsSkill(const eng::World& world, const Skill* skill);

}  // namespace game
