#pragma once
// A hero with the real traversal states on a body that physics moves, in a small world of boxes:
// a floor, a climbable wall and a water volume wherever a test puts them. The states these hand
// over to are journaled stand-ins; the jumps take what the swing and climb tell them.
#include <memory>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/states/handover_targets.h"
#include "game/player/traversal/climb.h"
#include "game/player/traversal/swimming.h"
#include "game/player/traversal/swing.h"
#include "game/player/traversal/water_skate.h"
#include "tests/game/player_rig/player_rig.h"

namespace game::test {

class TakingJump : public Journaled<PlayerStateBase>,
                   public IDesiredJumpTarget,
                   public IClimbTimeoutTarget,
                   public IWallDirectionTarget {
  SF_TYPE(TakingJump)

  void SetDesiredJump(const std::vector<int>& clipIndexes) override { desiredJump = clipIndexes; }
  void SetClimbTimeout(float seconds) override { climbTimeout = seconds; }
  void SetWallDirection(const eng::Vec3& intoWall) override { wallDirection = intoWall; }

  std::vector<int> desiredJump;
  float climbTimeout = 0;
  eng::Vec3 wallDirection;
};

class TraversalFixture : public PlayerRigFixture {
 protected:
  static constexpr int kClimbableLayer = 16;

  void SetUp() override;
  void TearDown() override;

  // A static box on the default (ground) layer.
  eng::GameObject& Box(const eng::Vec3& center, const eng::Vec3& size);
  eng::GameObject& Wall(const eng::Vec3& center, const eng::Vec3& size);
  eng::Collider& WaterVolume(const eng::Vec3& center, const eng::Vec3& size);
  // The hero's root to there, at rest, in that state (entered).
  void PlaceHero(const eng::Vec3& at, PlayerStateBase* state);
  // The hero there, at rest, entering the swing.
  void Swinging(const eng::Vec3& at);
  void PressSwing(bool held) { input->swing = held; }

  template <class T>
  T& RealState(const char* name) {
    return CreateObject(name, root).AddComponent<T>();
  }

  InputManager* input = nullptr;
  eng::Rigidbody* body = nullptr;
  PlayerData* data = nullptr;
  eng::Transform* view = nullptr;
  SceneReferences* refs = nullptr;
  UserData* save = nullptr;
  Swing* swing = nullptr;
  Climb* climb = nullptr;
  Swimming* swim = nullptr;
  WaterSkate* skate = nullptr;
  TestState* fall = nullptr;
  TestState* land = nullptr;
  TestState* jumpHigh = nullptr;
  TestState* jumpFromSwingLow = nullptr;
  TakingJump* jumpFromSwing = nullptr;
  TakingJump* jumpFromClimb = nullptr;
  TakingJump* wallJump = nullptr;
  std::unique_ptr<Skill> loopSkill;
  std::unique_ptr<Skill> skateSkill;
};

}  // namespace game::test
