/*
 * Registers SkillTreeBox as a component under the name Game.SkillTreeBox.
 */
#include "game/ui/skills/skill_tree_box.h"

SF_REGISTER(game::SkillTreeBox, "Game.SkillTreeBox", SF_BASES(eng::Component));
