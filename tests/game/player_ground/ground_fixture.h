#pragma once
// A hero on a floor with the three ground states, a combat hub of journaled stand-ins and the
// catalogue entries the ground states hand over to.
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/player/ground/idle.h"
#include "game/player/ground/stop_sprint.h"
#include "game/player/ground/walk.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "tests/game/player_rig/player_rig.h"

namespace game::test {

class GroundFixture : public PlayerRigFixture {
 protected:
  static constexpr int kClimbLayer = 10;
  static constexpr int kPlayerLayer = 8;
  static constexpr float kMoveSpeed = 10;

  void SetUp() override;
  void TearDown() override;

  // Floor: a box whose top is at height top, spanning x and z from -half to +half around
  // (cx, cz).
  eng::GameObject& Floor(float top, float half = 50, float cx = 0, float cz = 0);
  template <class T>
  T& Ground(const std::string& name) {
    T& s = CreateObject(name, root).AddComponent<T>();
    s.rb = body;
    s.model = model;
    s.animPlayer = nullptr;
    s.playerHeight = 1;
    s.groundLayer = eng::LayerMask(1u);
    s.canZip = false;
    s.moveSpeed = kMoveSpeed;
    return s;
  }
  // Makes state current as the controller would, from the rig's idle.
  void Enter(PlayerStateBase& state);
  // Puts the hero's root (and the standing height above the floor) at a point.
  void PlaceHero(const eng::Vec3& at);
  void PressAll(bool jump, bool swing, bool attack, bool special, bool dodge, bool throwSpin,
                bool moved);

 public:  // tables of cases name the states by member
  InputManager* input = nullptr;
  FakeHub* hub = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::Transform* model = nullptr;
  eng::Transform* camera = nullptr;
  PlayerData* data = nullptr;
  Idle* ground_idle = nullptr;
  Walk* ground_walk = nullptr;
  StopSprint* ground_stop = nullptr;
  TestState* jump = nullptr;
  TestState* cornerJump = nullptr;
  TestState* fall = nullptr;
  TestState* climb = nullptr;
  TestState* groundTrick = nullptr;
  TestState* slingShot = nullptr;
  TestState* combo = nullptr;
  TestState* special = nullptr;
  TestState* gadget = nullptr;
  TestState* throwSpin = nullptr;
  TestState* dodge = nullptr;
};

}  // namespace game::test
