/*
 * Reports the badge as active while a skill is set and flagged new.
 */
#include "game/ui/skills/skill_icon_checker.h"

#include "game/foundation/assets/skill.h"

namespace game {

bool SkillIconChecker::CheckActive() { return skillData && skillData->isNew; }

}  // namespace game

SF_REGISTER(game::SkillIconChecker, "Game.SkillIconChecker", SF_BASES(game::NewIconChecker));
