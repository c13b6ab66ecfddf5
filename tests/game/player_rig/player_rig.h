#pragma once
// A hero made in code: the root with its controller, catalogue and health, and one journaled
// state per catalogue entry the tests reach. Every state call is written to one shared journal.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/register_type.h"
#include "game/player/damage/health.h"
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
class TestWaterState : public Journaled<WaterEntryState> {
  SF_TYPE(TestWaterState)
};

class PlayerRigFixture : public eng::test::WorldFixture {
 protected:
  // Builds the hero; with startIn empty no starting state is named.
  void BuildHero(bool withForwardDive = true);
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
