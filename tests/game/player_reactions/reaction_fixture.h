#pragma once
// A hero with the real reaction and grab states over the real clip table, a combat hub that
// counts combo resets, the scene's input and time managers, and an attacker to be hit by.
#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_table.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/damage/health.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/reactions/dead.h"
#include "game/player/reactions/knock_down.h"
#include "game/player/reactions/stagger.h"
#include "game/player/reactions/stagger_layered.h"
#include "game/player/reactions/zavoz_cutscene_player.h"
#include "game/player/reactions/zavoz_grab_victim.h"
#include "game/player/reactions/zedav_odi_grab_victim.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"
#include "tests/game/player_rig/player_rig.h"
#include "tests/support/world_fixture.h"

namespace game::test {

// Moves that play no part in reactions answer null or false here, so a state that asks for a
// combo, dodge or gadget gets nothing to change to.
class CountingHub : public eng::Component, public ICombatHub {
  SF_TYPE(CountingHub)
  void ResetCombo() override { ++comboResets; }
  // Both grab victims come from fields that may still be null; a test that starts a grab has to
  // fill them first.
  GrabVictimState* ZavozGrabVictim() override { return zavoz; }
  GrabVictimState* ZedavOdiGrabVictim() override { return cat; }
  PlayerStateBase* BeginCombo() override { return nullptr; }
  PlayerStateBase* SpecialState() override { return nullptr; }
  bool SpecialAllowedInAir() override { return false; }
  PlayerStateBase* GadgetStateFor(bool) override { return nullptr; }
  PlayerStateBase* ThrowSpinState() override { return nullptr; }
  PlayerStateBase* DodgeState() override { return nullptr; }
  PlayerStateBase* IdleState() override { return idleCombat; }
  PlayerStateBase* IdleStateLow() override { return idleLow; }
  bool HasTarget() override { return false; }

  int comboResets = 0;
  GrabVictimState* zavoz = nullptr;
  GrabVictimState* cat = nullptr;
  PlayerStateBase* idleCombat = nullptr;
  PlayerStateBase* idleLow = nullptr;
};

class ReactionFixture : public eng::test::WorldFixture {
 protected:
  static constexpr int kPlayerLayer = 8;
  static constexpr int kDownLayer = 10;

  ReactionFixture();
  ~ReactionFixture() override;

  // Works for any component type because it touches no journal member; real states have none and
  // must be added this way, not through AddJournaled.
  template <class T>
  T& AddState(const std::string& name) {
    return CreateObject(name, root).AddComponent<T>();
  }
  // Wires the shared journal, without which Note drops every call silently and an order check
  // would see an empty list.
  TestState& AddJournaled(const std::string& name) {
    TestState& s = AddState<TestState>(name);
    s.journal = &journal;
    return s;
  }
  // Source and target go in as transforms, so the positions of both objects at the time of the
  // call are what the hit is built from.
  HitInfoPtr HitFrom(eng::GameObject& source, int damage, KnockBackType kind) {
    return MakeHit(&source.transform(), &root->transform(), damage, kind);
  }
  // Steps until the state is no longer current; false if it still is after maxFrames.
  bool RunUntilLeft(const PlayerStateBase& state, int maxFrames = 600);
  // Reads through body, which must already be set.
  eng::Vec3 Velocity() const { return body->velocity(); }

 public:
  Journal journal;
  // The fixture owns this table; the raw pointers below free nothing when it goes.
  std::unique_ptr<eng::ClipTable> clips;
  eng::GameObject* root = nullptr;
  eng::GameObject* modelObject = nullptr;
  eng::GameObject* attacker = nullptr;
  eng::GameObject* deadCam = nullptr;
  eng::Rigidbody* body = nullptr;
  Health* health = nullptr;
  StateMachineController* fsm = nullptr;
  StatesRef* states = nullptr;
  PlayerManager* manager = nullptr;
  CountingHub* hub = nullptr;
  eng::AnimationPlayer* player = nullptr;
  eng::Animator* animator = nullptr;
  InputManager* input = nullptr;
  TimeManager* time = nullptr;
  TestState* idle = nullptr;
  TestState* idleCombat = nullptr;  // the combat hub's fighting stance
  TestState* idleLow = nullptr;
  TestState* walk = nullptr;
  TestState* dodgeRight = nullptr;
  Stagger* stagger = nullptr;
  StaggerLayered* staggerLayered = nullptr;
  KnockDown* knockDown = nullptr;
  Dead* dead = nullptr;
  ZavozGrabVictim* zavoz = nullptr;
  ZedavOdiGrabVictim* cat = nullptr;
  ZavozCutscenePlayer* cutscene = nullptr;
};

// The hero's clip table as the game ships it.
std::unique_ptr<eng::ClipTable> LoadShippedClips();

}  // namespace game::test
