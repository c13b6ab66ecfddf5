/*
 * Checks the order in which the hero's state machine enters, updates and leaves states, both the
 * current one and the optional layer state running beside it. The test states write each call to a
 * shared journal, and the tests compare that text. Most start through StartInIdle, so the journal
 * holds just what the test itself caused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/player_rig/player_rig.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;

class StateMachineTest : public PlayerRigFixture {
 protected:
  // Started in idle, journal cleared.
  void StartInIdle() {
    BuildHero();
    // Set before the first step, or that step would enter forwardDive instead.
    fsm->currentState = idle;
    Step();
    journal.clear();
  }
};

TEST_F(StateMachineTest, FirstFrameEntersForwardDiveWhenTheTemplateNamesNoState) {
  BuildHero();
  Step();
  ASSERT_EQ(fsm->GetCurrentState(), forwardDive);
  EXPECT_EQ(journal.front(), "forwardDive.enter");
}

// Here walk is a last resort: it becomes current and gets updates, but its enter code has not run.
// ChangeState cannot be used to choose the first state, as it returns false while none is current.
TEST_F(StateMachineTest, WithoutAnyStateTheFrameTakesWalkWithoutEnteringIt) {
  BuildHero(/*withForwardDive=*/false);
  EXPECT_FALSE(fsm->ChangeState(idle));  // refused before any state is current
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), walk);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "walk.enter"), 0);
  EXPECT_GT(std::count(journal.begin(), journal.end(), "walk.update"), 0);
}

TEST_F(StateMachineTest, ChangeStateTable) {
  struct Case {
    const char* name;
    // Pointers to members, because the table is built before StartInIdle creates the states; each
    // is resolved on the fixture when its row runs.
    TestState* PlayerRigFixture::*to;  // null member: ChangeState(none)
    std::vector<std::string> journal;
    TestState* PlayerRigFixture::*expected;
  };
  const std::vector<Case> cases = {
      {"none means walk", nullptr, {"idle.exit", "walk.enter"}, &StateMachineTest::walk},
      {"another state",
       &StateMachineTest::glide,
       {"idle.exit", "glide.enter"},
       &StateMachineTest::glide},
      {"the same state",
       &StateMachineTest::idle,
       {"idle.exit", "idle.enter"},
       &StateMachineTest::idle},
  };
  StartInIdle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fsm->ChangeState(idle);
    // A stale time makes the same-state row meaningful: re-entering idle must bring 3 back to 0.
    idle->elapsedTime = 3;
    // Drops the entries from the return to idle, which would otherwise precede the expected ones.
    journal.clear();
    EXPECT_TRUE(fsm->ChangeState(c.to ? this->*c.to : nullptr));
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(fsm->GetCurrentState(), this->*c.expected);
    EXPECT_EQ(fsm->previousState.Get(), idle);
    EXPECT_EQ((this->*c.expected)->elapsedTime, 0);
  }
}

TEST_F(StateMachineTest, FrameRunsCurrentThenLayerAndAChangeActsInsideTheCaller) {
  StartInIdle();
  fsm->ChangeLayerState(staggerLayered);
  journal.clear();
  idle->changeToOnUpdate = walk;
  Step();
  // The caller goes on after its own exit; the new state's update waits for the next frame.
  const auto start = std::find(journal.begin(), journal.end(), "idle.update");
  // Guards the copy of five entries below from running past the end of the journal.
  ASSERT_GE(journal.end() - start, 5);
  const std::vector<std::string> update(start, start + 5);
  EXPECT_THAT(update, ElementsAre("idle.update", "idle.exit", "walk.enter",
                                  "idle.update-after-change", "staggerLayered.update"));
  journal.clear();
  Step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "walk.update"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "idle.update"), 0);
  // Late: current, then layer.
  const auto late = std::find(journal.begin(), journal.end(), "walk.late");
  ASSERT_NE(late, journal.end());
  ASSERT_NE(late + 1, journal.end());
  EXPECT_EQ(*(late + 1), "staggerLayered.late");
}

TEST_F(StateMachineTest, AfterPhysicsOperationReachesOnlyTheCurrentStateAfterEachStep) {
  StartInIdle();
  fsm->ChangeLayerState(staggerLayered);
  // Matches the frame to one physics step, so ten frames give about ten fixed calls; the bound of
  // 9 lets one frame pass without a step.
  SetFrameDelta(0.02f);
  journal.clear();
  Step(10);
  const auto fixed = std::count(journal.begin(), journal.end(), "idle.fixed");
  const auto lateFixed = std::count(journal.begin(), journal.end(), "idle.late-fixed");
  EXPECT_GE(fixed, 9);
  EXPECT_EQ(lateFixed, fixed);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "staggerLayered.late-fixed"), 0);
  // Each after-physics call follows a physics-step call.
  const auto first = std::find(journal.begin(), journal.end(), "idle.late-fixed");
  EXPECT_LT(std::find(journal.begin(), journal.end(), "idle.fixed"), first);
}

// Setting the same layer state again restarts it, with an exit and a second enter. Passing null
// exits it and puts nothing in its place; idle adds no entries throughout.
TEST_F(StateMachineTest, LayerStateEndsWithNone) {
  StartInIdle();
  fsm->ChangeLayerState(staggerLayered);
  fsm->ChangeLayerState(staggerLayered);
  fsm->ChangeLayerState(nullptr);
  EXPECT_THAT(journal, ElementsAre("staggerLayered.enter", "staggerLayered.exit",
                                   "staggerLayered.enter", "staggerLayered.exit"));
  EXPECT_EQ(fsm->layerState.Get(), nullptr);
}

TEST_F(StateMachineTest, DelayedCallsOfAStateEndWithIt) {
  StartInIdle();
  walk->scheduleOnEnter = true;
  fsm->ChangeState(walk);
  // Proves that the call was really pending, so the count of zero below means it was cancelled and
  // not that it was never scheduled.
  ASSERT_TRUE(walk->IsInvoking("Ping"));
  fsm->ChangeState(idle);
  StepSeconds(1.5f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "walk.ping"), 0);
  fsm->ChangeState(walk);  // a stay long enough lets it run
  StepSeconds(1.5f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "walk.ping"), 1);
}

}  // namespace
}  // namespace game::test
