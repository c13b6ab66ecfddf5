#pragma once
// A hero made in code: the root with its controller, catalogue and health, and one journaled
// state per catalogue entry the tests reach. Every state call is written to one shared journal.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/register_type.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/tutorial_hints.h"
#include "game/player/damage/health.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/grab_victim_state.h"
#include "game/player/states/hit_reaction_state.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"
#include "game/player/states/water_entry_state.h"
#include "tests/support/world_fixture.h"

namespace game::test {

using Journal = std::vector<std::string>;

// Records calls as "<object name>.<call>". A state may be told to hand over from its UpdateState.
template <class Base>
class Journaled : public Base {
 public:
  Journal* journal = nullptr;
  PlayerStateBase* changeToOnUpdate = nullptr;
  bool scheduleOnEnter = false;

  void Note(const std::string& what) {
    if (journal) journal->push_back(this->gameObject().name() + "." + what);
  }
  void EnterState(StateMachineController& m) override {
    Base::EnterState(m);
    Note("enter");
    if (scheduleOnEnter) this->Invoke("Ping", 1.0f);
  }
  void UpdateState() override {
    Base::UpdateState();
    Note("update");
    if (changeToOnUpdate) {
      PlayerStateBase* next = changeToOnUpdate;
      changeToOnUpdate = nullptr;
      this->fsm->ChangeState(next);
      Note("update-after-change");
    }
  }
  void FixedUpdateState() override {
    Base::FixedUpdateState();
    Note("fixed");
  }
  void LateFixedUpdateState() override {
    Base::LateFixedUpdateState();
    Note("late-fixed");
  }
  void LateUpdateState() override {
    Base::LateUpdateState();
    Note("late");
  }
  void ExitState() override {
    Base::ExitState();
    Note("exit");
  }
  void Ping() { Note("ping"); }
};

class TestState : public Journaled<PlayerStateBase> {
  SF_TYPE(TestState)
};
class TestHitState : public Journaled<HitReactionState> {
  SF_TYPE(TestHitState)
};
class TestWaterState : public Journaled<PlayerStateBase>, public WaterEntryState {
  SF_TYPE(TestWaterState)
};

// The scene's tutorial hints, each switched off until a move shows it.
class HintBoard : public eng::Component, public ITutorialHints {
  SF_TYPE(HintBoard)

  eng::GameObject* GlideHint() override { return glide.Get(); }
  eng::GameObject* WaterSlideHint() override { return waterSlide.Get(); }

  eng::Ref<eng::GameObject> glide;
  eng::Ref<eng::GameObject> waterSlide;
};

// The hero's root as the game ships it: its capsule, rigid body and health from the hero template
// (full health of 100), awake in world, with no states yet.
eng::GameObject& BuildShippedHeroRoot(eng::World& world);

// A combat hub that hands out the states a test gives it.
class FakeHub : public eng::Component, public ICombatHub {
  SF_TYPE(FakeHub)
 public:
  void ResetCombo() override {}
  GrabVictimState* ZavozGrabVictim() override { return nullptr; }
  GrabVictimState* ZedavOdiGrabVictim() override { return nullptr; }
  PlayerStateBase* BeginCombo() override {
    ++combosBegun;
    return combo;
  }
  PlayerStateBase* SpecialState() override { return special; }
  bool SpecialAllowedInAir() override { return false; }
  PlayerStateBase* GadgetStateFor(bool airborne) override { return airborne ? nullptr : gadget; }
  PlayerStateBase* ThrowSpinState() override { return throwSpin; }
  PlayerStateBase* DodgeState() override { return dodge; }
  PlayerStateBase* IdleState() override { return nullptr; }
  PlayerStateBase* IdleStateLow() override { return nullptr; }
  bool HasTarget() override { return false; }

  PlayerStateBase* combo = nullptr;
  PlayerStateBase* special = nullptr;
  PlayerStateBase* gadget = nullptr;
  PlayerStateBase* throwSpin = nullptr;
  PlayerStateBase* dodge = nullptr;
  int combosBegun = 0;
};

class PlayerRigFixture : public eng::test::WorldFixture {
 protected:
  // Builds the hero on a bare root; with startIn empty no starting state is named.
  void BuildHero(bool withForwardDive = true);
  // As BuildHero, on the root the game ships: its capsule, rigid body and health come from the
  // hero template, so the body's gravity, mass and the root's height above the feet are the
  // game's own and a change to them reaches the tests.
  eng::Rigidbody& BuildShippedHero(bool withForwardDive = true);
  // The hero's height from the template's player data.
  static float ShippedPlayerHeight();
  // How high the root stands above the floor under the capsule's bottom.
  float StandingHeight() const;
  // A UI shell holding the hint board, reached through the scene's references.
  HintBoard& AddHintBoard(SceneReferences& refs);
  void AddStates(bool withForwardDive);
  template <class T>
  T& AddState(const std::string& name) {
    eng::GameObject& child = CreateObject(name, root);
    T& s = child.AddComponent<T>();
    s.journal = &journal;
    return s;
  }

 public:  // tables of cases name the states by member
  Journal journal;
  eng::GameObject* root = nullptr;
  StateMachineController* fsm = nullptr;
  StatesRef* states = nullptr;
  Health* health = nullptr;
  TestState* walk = nullptr;
  TestState* idle = nullptr;
  TestState* forwardDive = nullptr;
  TestState* glide = nullptr;
  TestState* staggerLayered = nullptr;
  TestHitState* stagger = nullptr;
  TestHitState* knockDown = nullptr;
  TestHitState* dead = nullptr;
  TestWaterState* swimming = nullptr;
  TestWaterState* waterSkating = nullptr;
};

}  // namespace game::test
