#pragma once
// A fight: a scene object that creates its enemies one after another from a list of presets,
// counts their deaths and, once every preset has been created and all of them are dead, plays a
// short slow-motion finish (time at 0.2 and the hero's input blocked for 3 s of real time),
// announces groupEliminated and removes itself with whatever is still attached to it.
//
// Users create a group (from a template, or as a copy of a pooled group), set delayTime,
// randomizeSpawnPoint, difficultyScale and enemiesData in the same frame, and listen for
// groupEliminated. Spawning starts on the group's first frame. However the group goes (its
// finish, EliminateGroup, its mission removing it), time and input are handed back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "game/enemies/enemy_preset.h"

namespace game {

class Damageble;
class EnemyBase;

class EnemiesGroup : public eng::Component {
  SF_TYPE(EnemiesGroup)

  static constexpr float kSpawnSpacing = 0.2f;  // game seconds between two enemies
  static constexpr float kSpawnSpread = 5;      // metres either way on x and z
  static constexpr float kFinishTimeScale = 0.2f;
  static constexpr float kFinishSeconds = 3;  // real time

  std::vector<EnemyPreset> enemiesData;
  int defeated = 0;
  eng::Event<> groupEliminated;
  float delayTime = 0;  // game seconds before the first enemy
  bool randomizeSpawnPoint = true;
  int difficultyScale = 1;                   // added to every preset's level
  std::vector<eng::Ref<EnemyBase>> enemies;  // created so far, in order

  template <class V>
  void Fields(V& v) {
    v("enemiesData", enemiesData);
    v("delayTime", delayTime, eng::FieldFlag::NonNegative);
    v("randomizeSpawnPoint", randomizeSpawnPoint);
    v("difficultyScale", difficultyScale);
  }
  // A preset without spawn data is refused when the data loads.
  std::string FieldProblem() const;

  // A live group made in world from a group template at the pose; null, with an error, when the
  // template does not exist or carries no group.
  static EnemiesGroup* Create(eng::World& world, const eng::TemplateRef& groupTemplate,
                              const eng::Vec3& position, const eng::Quat& rotation);
  // A live copy of a group kept (switched off) as a template in the scene, at the pose. The
  // original is left as it is, so it serves again; the copy's presets may be changed before
  // its first frame.
  static EnemiesGroup* Create(const EnemiesGroup& pooled, const eng::Vec3& position,
                              const eng::Quat& rotation);

  void Start() override;
  void OnDestroy() override;

  // The death handler put on every enemy the group creates.
  virtual void OnEnemyDie(Damageble& obj);
  // Removes the group now, with its enemies and its spawning; nothing is announced.
  void EliminateGroup();

  bool allSpawned() const { return allSpawned_; }
  bool finishing() const { return finishing_; }

 protected:
  // Sets and undoes the slowed time and the blocked input of a finish or a cinematic.
  void SlowDown(float timeScale);
  void RestoreTime();

 private:
  eng::Routine SpawnEnemies();
  void SpawnPreset(std::size_t index);
  eng::Vec3 SpawnPoint(const EnemyPreset& preset);
  // Begins the finish when every preset is out and every enemy made is dead.
  void TryFinish(EnemyBase* lastToDie);
  eng::Routine Finish();

  std::vector<std::uint8_t> counted_;  // per enemy: its death was counted
  bool allSpawned_ = false;
  bool finishing_ = false;
  bool slowed_ = false;  // this group holds time and input
  bool ended_ = false;
};

}  // namespace game
