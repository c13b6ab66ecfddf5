/*
 * Runs one fight from first spawn to removal. Start launches SpawnEnemies, which makes the presets
 * in order and gives each enemy a death handler; the handler counts the death and calls TryFinish.
 * Once that finds everything spawned and dead, Finish slows time, waits, restores time, raises
 * groupEliminated and destroys the group. EliminateGroup is the short way out, without the event.
 * The finishing_, ended_ and slowed_ flags keep these paths from running twice or leaving time
 * slowed.
 */
#include "game/enemies/enemies_group.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/group_tally.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/input/input_manager.h"

namespace game {

std::string EnemiesGroup::FieldProblem() const {
  for (std::size_t i = 0; i < enemiesData.size(); ++i) {
    if (!enemiesData[i].enemyData) {
      return "enemiesData[" + std::to_string(i) + "] has no enemyData";
    }
  }
  return {};
}

EnemiesGroup* EnemiesGroup::Create(eng::World& world, const eng::TemplateRef& groupTemplate,
                                   const eng::Vec3& position, const eng::Quat& rotation) {
  eng::GameObject* made = eng::Templates::Instantiate(world, groupTemplate, position, rotation);
  if (!made) return nullptr;
  auto* group = made->GetComponent<EnemiesGroup>();
  if (!group) {
    eng::Log::Error("group template " + groupTemplate.name() + " has no EnemiesGroup on its root");
    // The object just made is destroyed so that a wrong template leaves nothing behind; the null
    // group is then returned.
    world.Destroy(*made);
  }
  return group;
}

EnemiesGroup* EnemiesGroup::Create(const EnemiesGroup& pooled, const eng::Vec3& position,
                                   const eng::Quat& rotation) {
  eng::GameObject& made = eng::Templates::Instantiate(pooled.gameObject(), position, rotation);
  // The pooled original is kept switched off, so the copy has to be switched on here for its Start
  // to run.
  made.SetActive(true);
  return made.GetComponent<EnemiesGroup>();
}

void EnemiesGroup::Start() {
  ++world().Service<GroupTally>().groupsStarted;
  StartRoutine(SpawnEnemies());
}

void EnemiesGroup::OnDestroy() {
  // A group taken away during its finish (its mission ended or was replaced) must not leave the
  // game in slow motion with the hero's hands tied.
  RestoreTime();
}

eng::Routine EnemiesGroup::SpawnEnemies() {
  // With delayTime 1 and three presets, enemies come at about 1.0, 1.2 and 1.4 game seconds, and
  // allSpawned_ turns true with the third.
  co_await eng::Seconds{delayTime};
  for (std::size_t i = 0; i < enemiesData.size(); ++i) {
    SpawnPreset(i);
    if (i + 1 == enemiesData.size()) {
      allSpawned_ = true;
      TryFinish(nullptr);  // the last preset may have made nothing
    }
    co_await eng::Seconds{kSpawnSpacing};
  }
}

eng::Vec3 EnemiesGroup::SpawnPoint(const EnemyPreset& preset) {
  // A fixed spawn position wins outright and gets no random offset. Otherwise a group at x 10, z
  // 20 spawns between 5 and 15 on x and 15 and 25 on z, at its own height.
  if (const eng::Transform* fixed = preset.spawnPosition.Get()) return fixed->position();
  eng::Vec3 at = transform().position();
  if (randomizeSpawnPoint) {
    at.x += world().random().Range(-kSpawnSpread, kSpawnSpread);
    at.z += world().random().Range(-kSpawnSpread, kSpawnSpread);
  }
  return at;
}

void EnemiesGroup::SpawnPreset(std::size_t index) {
  const EnemyPreset& preset = enemiesData[index];
  if (!preset.enemyData) {
    eng::Log::Error("EnemiesGroup on '" + gameObject().name() + "': enemiesData[" +
                    std::to_string(index) + "] has no enemyData; nothing spawned for it");
    return;
  }
  Damageble* made =
      preset.enemyData->CreateObject(world(), SpawnPoint(preset), transform().rotation());
  auto* enemy = dynamic_cast<EnemyBase*>(made);
  if (!enemy) return;  // the asset said why
  // Being a child of the group is what makes the enemy go when the group's object is destroyed.
  enemy->transform().SetParent(&transform(), true);
  enemy->level = difficultyScale + preset.level;
  enemy->overrideHealth = preset.overrideHealth;
  enemy->overrideDamage = preset.overrideDamage;
  enemy->groupID = preset.groupID;
  // The handler holds a Ref rather than a bare this, so a death told after the group is gone finds
  // null and does nothing.
  const eng::Ref<EnemiesGroup> self = this;
  enemy->die = [self](Damageble& dead) {
    if (EnemiesGroup* group = self.Get()) group->OnEnemyDie(dead);
  };
  enemies.emplace_back(enemy);
  // counted_ runs parallel to enemies: index i in both means the same enemy, so the two must grow
  // together.
  counted_.push_back(0);
  ++world().Service<GroupTally>().enemiesSpawned;
}

void EnemiesGroup::OnEnemyDie(Damageble& obj) {
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    if (enemies[i].Get() != &obj) continue;
    if (counted_[i]) return;  // one death per enemy, however often it is told
    counted_[i] = 1;
    ++defeated;
    ++world().Service<GroupTally>().enemiesDefeated;
    TryFinish(enemies[i].Get());
    return;
  }
}

void EnemiesGroup::TryFinish(EnemyBase* lastToDie) {
  // Every preset must be out first: a quick kill of the first enemies does not end the fight
  // before the rest have come.
  if (finishing_ || ended_ || !allSpawned_ || enemies.empty()) return;
  // Compares with the enemies actually made, not with the presets. If one of four presets makes
  // nothing, three deaths end the fight.
  if (defeated != static_cast<int>(enemies.size())) return;
  // Set before the routine starts, so a later call cannot begin a second finish.
  finishing_ = true;
  if (lastToDie) {
    if (eng::GameObject* cam = lastToDie->killCam.Get()) cam->SetActive(true);
  }
  StartRoutine(Finish());
}

eng::Routine EnemiesGroup::Finish() {
  SlowDown(kFinishTimeScale);
  // Waits in real time because game time is running at 0.2; the 3 s pass as only about 0.6 s of
  // game time.
  co_await eng::RealSeconds{kFinishSeconds};
  // Time and input come back before the event, so listeners already run at normal speed.
  RestoreTime();
  ended_ = true;
  ++world().Service<GroupTally>().groupsEliminated;
  groupEliminated.Raise();
  world().Destroy(gameObject());
}

void EnemiesGroup::EliminateGroup() {
  ended_ = true;
  // Ends spawning and a finish already under way, so groupEliminated is not raised from there
  // after this call.
  StopAllRoutines();
  RestoreTime();
  world().Destroy(gameObject());
}

void EnemiesGroup::SlowDown(float timeScale) {
  if (TimeManager* time = TimeManager::instance(world())) time->SetTimeScale(timeScale);
  if (InputManager* input = InputManager::instance(world())) input->disableInput = true;
  slowed_ = true;
}

void EnemiesGroup::RestoreTime() {
  // Only a group that slowed time gives it back, and only once. This lets OnDestroy call it after
  // Finish or EliminateGroup already has, without touching time or input again.
  if (!slowed_) return;
  slowed_ = false;
  if (TimeManager* time = TimeManager::instance(world())) time->SetTimeScale(1);
  if (InputManager* input = InputManager::instance(world())) input->disableInput = false;
}

}  // namespace game

SF_REGISTER(game::EnemiesGroup, "Game.EnemiesGroup", SF_BASES(eng::Component));
