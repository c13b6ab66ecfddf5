/*
 * Exercises the combat hub and the focus meter on the fixture's hero, reading the results from
 * their public members. Scripted random draws make damage rolls and list choices exact, and
 * stepped time shows what the focus drain and the combo time-out do on either side of their
 * limits. The two share the combo count: a hit raises it in the hub, and the new value is what the
 * meter gains.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/player/combat/normal_attack.h"
#include "game/player/combat/web_zip_attack.h"
#include "tests/game/player_combat/combat_fixture.h"

namespace game::test {
namespace {

class CombatHubTest : public CombatFixture {};

struct RollCase {
  float multiplier;
  float roll;
  int expected;
};

// A base of 10 is scaled by the multiplier and by one plus the roll, then the fraction is cut off:
// 1.5 with a roll of -0.1 gives 13.5, so 13, and 1 with 0.099 gives 10.99, so 10.
TEST_F(CombatHubTest, DamageRollSpreadsTenPercentEachWayAndTruncates) {
  const std::vector<RollCase> cases = {{1, -0.1f, 9},   {1, 0, 10},        {1, 0.1f, 11},
                                       {1, 0.099f, 10}, {1.5f, -0.1f, 13}, {0, 0.1f, 0}};
  for (const RollCase& c : cases) {
    random().ScriptFloats({c.roll});
    EXPECT_EQ(hub->GetNormalAttackDamage(c.multiplier), c.expected)
        << "multiplier " << c.multiplier << " roll " << c.roll;
  }
}

// Three hits pay 1 + 2 + 3 = 6. With the count set to 13 the next hit makes it 14 and pays 14, so
// focus reaches 20; the 500 on top stops at 100.
TEST_F(CombatHubTest, FocusGainsTheNewComboCountAndCapsAtTheMaximum) {
  hub->IncreaseCombo();
  hub->IncreaseCombo();
  hub->IncreaseCombo();
  EXPECT_FLOAT_EQ(focus->focus, 6);
  EXPECT_EQ(hub->currentCombo, 3);
  hub->currentCombo = 13;
  hub->IncreaseCombo();
  EXPECT_FLOAT_EQ(focus->focus, 20);
  focus->IncreaseFocus(500);
  EXPECT_FLOAT_EQ(focus->focus, 100);
}

TEST_F(CombatHubTest, FocusDrainsOnlyAfterTheDelayAndNeverBelowZero) {
  focus->IncreaseFocus(15);
  StepSeconds(2.9f);
  EXPECT_FLOAT_EQ(focus->focus, 15);
  StepSeconds(0.6f);  // about half a second of draining at 10 per second
  EXPECT_LT(focus->focus, 15);
  EXPECT_GT(focus->focus, 9);
  // About 10 is left, one second's worth of draining, so three seconds would end far below zero
  // without the floor.
  StepSeconds(3);
  EXPECT_FLOAT_EQ(focus->focus, 0);
}

TEST_F(CombatHubTest, HeldGainsChangeNeitherFocusNorTheDrainTimer) {
  focus->IncreaseFocus(50);
  StepSeconds(2);
  focus->canIncreaseFocus = false;
  const float timer = focus->depleteTimer();
  focus->IncreaseFocus(10);
  EXPECT_FLOAT_EQ(focus->focus, 50);
  EXPECT_FLOAT_EQ(focus->depleteTimer(), timer);
  // The hold blocks gains only: a decrease still goes through, and 50 less 100 ends at 0.
  focus->DecreaseFocus(100);
  EXPECT_FLOAT_EQ(focus->focus, 0);
}

TEST_F(CombatHubTest, ComboTimesOutThreeSecondsAfterTheLastHit) {
  hub->IncreaseCombo();
  StepSeconds(2);
  hub->IncreaseCombo();  // restarts the time-out
  // Now 4.5 s after the first hit but 2.5 s after the second, so the count still stands.
  StepSeconds(2.5f);
  EXPECT_EQ(hub->currentCombo, 2);
  EXPECT_EQ(comboBox->shownCombo(), 2);
  StepSeconds(0.6f);
  EXPECT_EQ(hub->currentCombo, 0);
  EXPECT_TRUE(comboBox->closing());
  EXPECT_FALSE(hub->ComboTimeoutRunning());
}

TEST_F(CombatHubTest, AResetDoesNotStopTheRunningTimeOut) {
  hub->IncreaseCombo();
  hub->ResetCombo();
  EXPECT_EQ(hub->currentCombo, 0);
  EXPECT_TRUE(hub->ComboTimeoutRunning());
}

TEST_F(CombatHubTest, LeapAttackIsTheShortestThatReaches) {
  auto& far = AddAttack<WebZipAttack>("far");
  far.maxReach = 12;
  auto& near = AddAttack<WebZipAttack>("near");
  near.maxReach = 6;
  hub->leapAttacks = {&far, &near};
  hub->Start();  // sorts by reach
  struct Case {
    float dist;
    Attack* expected;
  };
  // A reach includes its own distance: at 6 the shorter leap still serves, at 6.01 only the one of
  // 12 does.
  for (const Case& c : std::vector<Case>{{3, &near}, {6, &near}, {6.01f, &far}, {12, &far}}) {
    EXPECT_EQ(hub->DecideLeapAttack(c.dist), c.expected) << c.dist;
  }
  EXPECT_EQ(hub->DecideLeapAttack(12.5f), nullptr);
  EXPECT_TRUE(log().Contains("No leap attack can reach this distance"));
}

TEST_F(CombatHubTest, ShuffleDrawsTheSecondListOnlyWithItsSkillUnlocked) {
  auto& a = AddAttack<NormalAttack>("a");
  auto& b = AddAttack<NormalAttack>("b");
  Skill skill;
  hub->attackCombo = {&a};
  hub->attackCombo2 = {&b};
  hub->attackCombo2SkillData = &skill;
  random().ScriptInts({1});
  hub->ShuffleCombo();
  EXPECT_EQ(hub->ChoosenCombo()[0].Get(), &a);
  // The scripted 1 is still waiting here, and it is what picks the second list after the unlock
  // below.
  EXPECT_EQ(random().ScriptedIntsLeft(), 1u) << "no draw without the skill";
  save->unlockedSkills.push_back(&skill);
  hub->ShuffleCombo();
  EXPECT_EQ(hub->ChoosenCombo()[0].Get(), &b);
  random().ScriptInts({0});
  hub->ShuffleCombo();
  EXPECT_EQ(hub->ChoosenCombo()[0].Get(), &a);
}

TEST_F(CombatHubTest, AnIndexPastTheEndWrapsWithANewDraw) {
  auto& a = AddAttack<NormalAttack>("a");
  auto& b = AddAttack<NormalAttack>("b");
  hub->attackCombo = {&a, &b};
  EXPECT_EQ(hub->BeginCombo(), &a);
  hub->currentAttackIndex = 2;  // a dodge after the last strike
  EXPECT_EQ(hub->StepAtIndex(), &a);
  EXPECT_EQ(hub->currentAttackIndex, 0);
  hub->attackCombo.clear();
  EXPECT_EQ(hub->BeginCombo(), nullptr);
}

TEST_F(CombatHubTest, DodgeDirectionFollowsTheStick) {
  auto& back = AddState<TestState>("back");
  auto& left = AddState<TestState>("left");
  auto& right = AddState<TestState>("right");
  hub->dodgeBack = &back;
  hub->dodgeLeft = &left;
  hub->dodgeRight = &right;
  struct Case {
    eng::Vec2 move;
    PlayerStateBase* expected;
  };
  // Zero or positive x gives the left dodge, even with the stick pulled straight down. At y 0.6
  // the answer changes from right to back between x -0.5 and -0.6.
  for (const Case& c : std::vector<Case>{{{1, 0}, &left},
                                         {{0, 0}, &left},
                                         {{-0.6f, 0.6f}, &back},
                                         {{-0.5f, 0.6f}, &right},
                                         {{0, -1}, &left}}) {
    input->move = c.move;
    EXPECT_EQ(hub->GetDodgeDirection(), c.expected) << c.move.x << "," << c.move.y;
  }
}

}  // namespace
}  // namespace game::test
