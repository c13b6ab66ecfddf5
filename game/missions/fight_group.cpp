/*
 * Makes the enemy groups the fight missions put into the world and checks the data behind them.
 * Both spawners copy the template first and then write the fight's settings onto the copy, the
 * boss one by going through the plain one. A failed copy comes back as null, so callers test the
 * result.
 */
#include "game/missions/fight_group.h"

#include "game/enemies/enemies_group.h"

namespace game {

EnemiesGroup* SpawnFightGroup(eng::World& world, const eng::TemplateRef& groupTemplate,
                              const eng::Vec3& position, const eng::Quat& rotation, int difficulty,
                              const std::vector<EnemyPreset>& enemies, const float* delay) {
  EnemiesGroup* group = EnemiesGroup::Create(world, groupTemplate, position, rotation);
  if (!group) return nullptr;
  group->difficultyScale = difficulty;
  group->enemiesData = enemies;
  // The value is copied here, so a caller may pass the address of a local; a pointer to 0 removes
  // the delay, while null leaves it alone.
  if (delay) group->delayTime = *delay;
  return group;
}

EnemiesGroup* SpawnBossGroup(eng::World& world, const eng::TemplateRef& groupTemplate,
                             const eng::Vec3& position, const eng::Quat& rotation, int difficulty,
                             const std::vector<EnemyPreset>& enemies) {
  const float noDelay = 0;
  EnemiesGroup* group =
      SpawnFightGroup(world, groupTemplate, position, rotation, difficulty, enemies, &noDelay);
  if (group) group->randomizeSpawnPoint = false;
  return group;
}

// Stops at the first problem. With field "enemiesData", a second enemy without data reads
// "enemiesData[1] has no enemyData"; an empty list passes.
std::string FightGroupProblem(const eng::TemplateRef& groupTemplate,
                              const std::vector<EnemyPreset>& enemies, const std::string& field) {
  if (!groupTemplate) return "enemiesGroupPrefab names no group template";
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    if (!enemies[i].enemyData) return field + "[" + std::to_string(i) + "] has no enemyData";
  }
  return {};
}

}  // namespace game
