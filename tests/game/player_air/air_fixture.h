#pragma once
// A hero for the air moves: a physics body with a sphere, a model node, the player settings, a
// main camera looking along +z, the save data and game config, a combat hub whose answers a test
// sets, and journaled stand-ins for every hand-over target. Real air states are added per test.
#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/clip_table.h"
#include "engine/camera/camera.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/game_config.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/states/combat_hub.h"
#include "tests/game/player_rig/player_rig.h"

namespace game::test {

class AirHub : public eng::Component, public ICombatHub {
  SF_TYPE(AirHub)
  void ResetCombo() override {}
  GrabVictimState* ZavozGrabVictim() override { return nullptr; }
  GrabVictimState* ZedavOdiGrabVictim() override { return nullptr; }
  PlayerStateBase* BeginCombo() override { return nullptr; }
  PlayerStateBase* SpecialState() override { return special; }
  bool SpecialAllowedInAir() override { return specialInAir; }
  PlayerStateBase* GadgetStateFor(bool airborne) override { return airborne ? gadget : nullptr; }
  PlayerStateBase* ThrowSpinState() override { return nullptr; }
  PlayerStateBase* DodgeState() override { return nullptr; }
  PlayerStateBase* IdleState() override { return nullptr; }
  PlayerStateBase* IdleStateLow() override { return idleLow; }
  bool HasTarget() override { return target; }

  PlayerStateBase* special = nullptr;
  bool specialInAir = false;
  PlayerStateBase* gadget = nullptr;
  PlayerStateBase* idleLow = nullptr;
  bool target = false;
};

class AirFixture : public PlayerRigFixture {
 protected:
  static constexpr int kZipLayer = 9;
  static constexpr int kClimbLayer = 10;
  static constexpr int kPlayerLayer = 8;

  void SetUp() override;
  void TearDown() override;

  // A journaled stand-in filling one catalogue entry.
  TestState& Stub(const std::string& name, eng::Ref<PlayerStateBase> StatesRef::*entry);
  template <class T>
  T& Real(const std::string& name, eng::Ref<PlayerStateBase> StatesRef::*entry = nullptr) {
    eng::GameObject& child = CreateObject(name, root);
    T& s = child.AddComponent<T>();
    if (entry) states->*entry = &s;
    return s;
  }
  // Makes the state current through a real hand-over (its EnterState runs).
  void Enter(PlayerStateBase& state);
  eng::GameObject& Floor(float top = 0);
  eng::GameObject& Box(const eng::Vec3& at, const eng::Vec3& size, int layer = 0);
  void Place(const eng::Vec3& at);
  static std::unique_ptr<eng::ClipTable> LoadAirClips();
  PlayerStateBase* Current() const { return fsm->GetCurrentState(); }

 public:
  std::unique_ptr<eng::ClipTable> clips;  // outlives the world: declared before its users
  eng::AnimationPlayer* anim = nullptr;
  InputManager* input = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::Transform* model = nullptr;
  eng::Transform* camera = nullptr;
  PlayerData* data = nullptr;
  SceneReferences* refs = nullptr;
  UserData* save = nullptr;
  GameConfig* config = nullptr;
  TimeManager* time = nullptr;
  AirHub* hub = nullptr;
  TestState* land = nullptr;
  TestState* fall = nullptr;
  TestState* swing = nullptr;
  TestState* swingFromGround = nullptr;
  TestState* swingFromReverse = nullptr;
  TestState* airZipFall = nullptr;
  TestState* airZipDive = nullptr;
  TestState* airZipDiveReverse = nullptr;
  TestState* airZipAttack = nullptr;
  TestState* climb = nullptr;
  TestState* landFallDam = nullptr;
  TestState* glideStop = nullptr;
  TestState* backwardDive = nullptr;
  TestState* special = nullptr;
  TestState* gadget = nullptr;
};

}  // namespace game::test
