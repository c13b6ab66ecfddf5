/*
 * Registers SkillUI as a component under the name Game.SkillUI.
 */
#include "game/ui/skills/skill_ui.h"

#include "game/foundation/assets/skill.h"

SF_REGISTER(game::SkillUI, "Game.SkillUI", SF_BASES(eng::Component));
