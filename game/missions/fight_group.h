#pragma once
// What the fight missions share: a copy of their group template at the mission's place, set up
// for the fight (difficulty, enemies, and optionally the spawn delay), and the data check of a
// group template and its enemy list.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "game/enemies/enemy_preset.h"

namespace eng {
class World;
}

namespace game {

class EnemiesGroup;

// Null, with the group's own error, when the template makes no group. delay: the seconds before
// the first enemy, or null to keep the template's. The group is made in world.
EnemiesGroup* SpawnFightGroup(eng::World& world, const eng::TemplateRef& groupTemplate,
                              const eng::Vec3& position, const eng::Quat& rotation, int difficulty,
                              const std::vector<EnemyPreset>& enemies, const float* delay);

// The boss fights' group: no spawn delay, every enemy where its preset or the group stands.
EnemiesGroup* SpawnBossGroup(eng::World& world, const eng::TemplateRef& groupTemplate,
                             const eng::Vec3& position, const eng::Quat& rotation, int difficulty,
                             const std::vector<EnemyPreset>& enemies);

// Empty when fine; otherwise what is wrong, naming the list field and the entry.
std::string FightGroupProblem(const eng::TemplateRef& groupTemplate,
                              const std::vector<EnemyPreset>& enemies, const std::string& field);

}  // namespace game
