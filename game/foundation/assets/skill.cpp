/*
 * Records a skill's ownership and its new mark in the preference store, and runs its cooldown down
 * in memory only.
 */
#include "game/foundation/assets/skill.h"

#include <algorithm>

#include "engine/data/enum_registry.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/save/save_keys.h"

namespace game {

void Skill::Unlock(eng::World& world) {
  eng::Prefs::SetInt(world, name(), 1);
  isNew = true;
  eng::Prefs::SetInt(world, keys::IsNew(name()), 1);
  eng::Prefs::Save(world);
}

void Skill::Checked(eng::World& world) {
  isNew = false;
  eng::Prefs::SetInt(world, keys::IsNew(name()), 0);
}

void Skill::DecreseCooldown(float amount) {
  // Stops at zero when the amount exceeds what is left: 0.2 less 0.5 gives 0.
  currentCooldown = std::max(currentCooldown - amount, 0.0f);
}

}  // namespace game

SF_REGISTER_ENUM(game::SkillType, "Game.SkillType", Traversal, Combat, Special);
SF_REGISTER(game::Skill, "Game.Skill", SF_BASES(eng::Asset));
