#pragma once
// A hero with the real combat hub, target finder, player manager and the shipped clip table;
// enemies of another faction that record every hit they take; save data for skill unlocks.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_table.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/combat_target_finder.h"
#include "game/player/combat/hit_box.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "tests/game/player_combat_rig/combat_rig.h"

namespace game::test {

class EvadeFixture : public CombatRigFixture {
 protected:
  void SetUp() override;

  // Stands on the floor at that place (its root 1 m below the hero's), of another faction.
  RecordingEnemy& Enemy(const std::string& name, const eng::Vec3& at) {
    return AddEnemy<RecordingEnemy>(name, at, 1000, 1);
  }
  // The enemy winds up a strike on the hero.
  void Announce(EnemyBase& enemy);
  template <class T>
  T& AddReal(const std::string& name) {
    return CreateObject(name, root).AddComponent<T>();
  }

 public:
  std::unique_ptr<eng::ClipTable> clips;
  std::unique_ptr<Skill> counterSkill;
  eng::Rigidbody* body = nullptr;
  PlayerData* data = nullptr;
  PlayerManager* manager = nullptr;
  CombatManager* hub = nullptr;
  CombatTargetFinder* finder = nullptr;
  InputManager* input = nullptr;
  TimeManager* timeManager = nullptr;
  SceneReferences* refs = nullptr;
  UserData* save = nullptr;
  eng::AnimationPlayer* player = nullptr;
  eng::Transform* modelNode = nullptr;
  TestState* idleLow = nullptr;
};

}  // namespace game::test
