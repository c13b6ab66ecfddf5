#pragma once
// A hero with the real combat hub, focus meter, target finder, player manager and the shipped
// skill clips; enemies of another faction that record every hit they take; the scene registry
// with save data and the time manager; a props layer for the slingshot.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_table.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/combat_target_finder.h"
#include "game/player/combat/hit_box.h"
#include "game/player/combat/skill_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "tests/game/player_combat_rig/combat_rig.h"

namespace game::test {

class SkillsFixture : public CombatRigFixture {
 protected:
  static constexpr int kPropsLayer = 10;

  void SetUp() override;
  void TearDown() override;

  // Stands on the floor at that place (its root 1 m below the hero's), of another faction.
  RecordingEnemy& Enemy(const std::string& name, const eng::Vec3& at) {
    return AddEnemy<RecordingEnemy>(name, at, 1000, 1);
  }
  template <class T>
  T& AddReal(const std::string& name) {
    return CreateObject(name, root).AddComponent<T>();
  }
  // Steps until the state is no longer current (at most the frame count); true if it left.
  bool StepUntilLeft(const PlayerStateBase& state, int maxFrames);
  float ExpectedScale() const { return timeManager->expectedTimeScale; }
  bool PropsIgnored() const;

 public:
  std::unique_ptr<eng::ClipTable> clips;
  eng::Rigidbody* body = nullptr;
  PlayerData* data = nullptr;
  PlayerManager* manager = nullptr;
  CombatManager* hub = nullptr;
  SkillManager* focus = nullptr;
  CombatTargetFinder* finder = nullptr;
  InputManager* input = nullptr;
  TimeManager* timeManager = nullptr;
  SceneReferences* refs = nullptr;
  UserData* save = nullptr;
  eng::AnimationPlayer* player = nullptr;
  eng::Transform* modelNode = nullptr;
  TestState* land = nullptr;
  TestState* jump = nullptr;
  TestState* swing = nullptr;
  TestState* climb = nullptr;
  TestState* diveSlingShot = nullptr;
  TestState* dodge = nullptr;
};

}  // namespace game::test
