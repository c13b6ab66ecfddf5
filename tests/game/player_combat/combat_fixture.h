#pragma once
// A hero with its combat hub, focus meter and target finder, a few enemies on the enemy layer, and
// the scene registry with save data and a combo counter.
#include <memory>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/combo_box.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/combat_target_finder.h"
#include "game/player/combat/hit_box.h"
#include "game/player/combat/skill_manager.h"
#include "game/player/damage/damageble.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "tests/game/player_combat_rig/combat_rig.h"

namespace game::test {

class CombatFixture : public CombatRigFixture {
 protected:
  void SetUp() override;

  // An enemy of another faction standing on the floor (its root 1 m below the hero's).
  EnemyBase& Enemy(const std::string& name, const eng::Vec3& at, int group = 1) {
    return AddEnemy(name, at, 100, group);
  }
  // A real (unjournaled) state under the hero.
  template <class T>
  T& AddAttack(const std::string& name) {
    return CreateObject(name, root).AddComponent<T>();
  }

 public:
  eng::Rigidbody* body = nullptr;
  PlayerData* data = nullptr;
  Damageble* stats = nullptr;
  CombatManager* hub = nullptr;
  SkillManager* focus = nullptr;
  CombatTargetFinder* finder = nullptr;
  InputManager* input = nullptr;
  TimeManager* timeManager = nullptr;
  SceneReferences* refs = nullptr;
  UserData* save = nullptr;
  ComboBox* comboBox = nullptr;
  eng::Transform* modelNode = nullptr;
};

}  // namespace game::test
