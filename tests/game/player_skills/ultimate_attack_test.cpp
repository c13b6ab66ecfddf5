/*
 * Runs a real UltimateAttack state frame by frame in a test world and judges it by what it leaves
 * outside itself: damage on recording enemies, the expected time scale, the focus, the input block
 * and the hero's position. Each test enters through Enter, advances with the step helpers, then
 * lets the attack run out or cuts it short with ChangeState, because leaving has to undo what
 * entering set up. Game time and real time are kept apart, since the attack slows the one while
 * the other runs on.
 */
#include "game/player/skills/ultimate_attack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "platform/haptics/haptics.h"
#include "tests/game/player_skills/skills_fixture.h"

namespace game::test {
namespace {

class UltimateTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    ultimate = &AddReal<UltimateAttack>("ultimate");
    ultimate->skillAnimation = eng::ClipTransition("UltimateFinisher");
    Boxes(*ultimate, {0, 1, 1.5f}, {4, 3, 3});
    hub->ultimate = ultimate;
  }
  UltimateAttack* ultimate = nullptr;
};

TEST_F(UltimateTest, StrikesEachEnemyOnceThroughTheHitWindowWithoutComboSteps) {
  RecordingEnemy& near = Enemy("near", {0, 0, 1});
  RecordingEnemy& side = Enemy("side", {1, 0, 1.5f});
  RecordingEnemy& far = Enemy("far", {0, 0, 20});
  // A second volume over the near enemy: found twice per frame, struck once all the same.
  Boxes(*ultimate, {0, 1, 1}, {1, 3, 1});
  // One frame passes with the enemies in place before the pulse count is read, so only pulses from
  // the attack itself count below.
  Step();
  const std::uint64_t pulses = platform::Haptics::Device(world()).pulseCount();
  Enter(*ultimate);
  ASSERT_TRUE(StepUntilLeft(*ultimate, 600));
  EXPECT_EQ(fsm->GetCurrentState(), idle);
  for (RecordingEnemy* e : {&near, &side}) {
    // The size is asserted, not just expected, because the lines below index taken[0].
    ASSERT_EQ(e->taken.size(), 1u) << e->gameObject().name();
    EXPECT_EQ(e->taken[0].kind, KnockBackType::Ultimate);
    EXPECT_GE(e->taken[0].damage, 9);
    EXPECT_LE(e->taken[0].damage, 11);
  }
  EXPECT_TRUE(far.taken.empty());
  EXPECT_EQ(hub->currentCombo, 0);
  // A heavy pulse in every frame the volumes touch someone, not only in the frames that strike.
  EXPECT_GT(platform::Haptics::Device(world()).pulseCount(), pulses + 2);
}

TEST_F(UltimateTest, SlowsTimeAfterSevenTenthsForOneRealSecond) {
  Enter(*ultimate);
  const float enteredAt = eng::Time::time(world());
  // -1 means "not seen yet". The loop moves from waiting for the slowdown to waiting for its end
  // once slowAtGame is set.
  float slowAtGame = -1;
  float slowAtReal = -1;
  float backAtReal = -1;
  for (int i = 0; i < 400 && backAtReal < 0; ++i) {
    Step();
    const float scale = ExpectedScale();
    if (slowAtGame < 0) {
      // The exact comparison also demands a hard switch: a blended value on the way down would
      // fail the check for 1 below.
      if (scale == UltimateAttack::kSlowScale) {
        slowAtGame = eng::Time::time(world()) - enteredAt;
        // The delay is measured in game time but the length in real time, because the game clock
        // itself crawls once the scale drops.
        slowAtReal = eng::Time::unscaledTime(world());
      } else {
        ASSERT_EQ(scale, 1) << "frame " << i;
      }
    } else if (scale != UltimateAttack::kSlowScale) {
      ASSERT_EQ(scale, 1);
      backAtReal = eng::Time::unscaledTime(world());
    }
  }
  ASSERT_GE(slowAtGame, 0);
  EXPECT_NEAR(slowAtGame, UltimateAttack::kSlowAfter, 0.03f);
  ASSERT_GE(backAtReal, 0);
  EXPECT_NEAR(backAtReal - slowAtReal, UltimateAttack::kSlowSeconds, 0.03f);
  EXPECT_FALSE(ultimate->slowMotionRunning());
}

TEST_F(UltimateTest, LeftInsideTheSlowSecondPutsTimeBackAndNeverWritesItAgain) {
  Enter(*ultimate);
  ASSERT_TRUE(RunUntil([&] { return ExpectedScale() == UltimateAttack::kSlowScale; }, 100));
  fsm->ChangeState(stagger);
  EXPECT_EQ(ExpectedScale(), 1);
  EXPECT_FALSE(ultimate->slowMotionRunning());
  // The next state's own slow motion (a death's) stays as it set it.
  timeManager->expectedTimeScale = 0.13f;
  // Two seconds outlast the one-second slowdown, so a restore left pending by the exit would have
  // overwritten 0.13 by now.
  StepSeconds(2);
  EXPECT_EQ(ExpectedScale(), 0.13f);
}

TEST_F(UltimateTest, LeftBeforeTheSlowMotionLeavesTheScaleAlone) {
  Enter(*ultimate);
  Step(5);
  timeManager->expectedTimeScale = 0.4f;  // someone else's slow motion
  // The slowdown has not begun, so this exit has nothing to put back. Resetting to 1 here would
  // cancel the 0.4 that something else set.
  fsm->ChangeState(stagger);
  EXPECT_EQ(ExpectedScale(), 0.4f);
  StepSeconds(2);
  EXPECT_EQ(ExpectedScale(), 0.4f);
}

TEST_F(UltimateTest, SpendsTheFocusAndHoldsGainsOffUntilItEnds) {
  focus->focus = 40;
  RecordingEnemy& e = Enemy("e", {0, 0, 1});
  Step();
  Enter(*ultimate);
  EXPECT_EQ(focus->focus, 0);
  EXPECT_FALSE(focus->canIncreaseFocus);
  hub->IncreaseCombo();  // a gain while it plays adds nothing
  EXPECT_EQ(focus->focus, 0);
  ASSERT_TRUE(StepUntilLeft(*ultimate, 600));
  EXPECT_FALSE(e.taken.empty());
  EXPECT_TRUE(focus->canIncreaseFocus);
}

TEST_F(UltimateTest, InputStaysBlockedForThreeTenthsAfterTheExit) {
  Enter(*ultimate);
  EXPECT_TRUE(input->disableInput);
  Step(3);
  fsm->ChangeState(idle);
  EXPECT_TRUE(input->disableInput);
  // 0.26 s is still inside the 0.3 s block; the next 0.06 s brings the total to 0.32 s, just past
  // it.
  StepSeconds(0.26f);
  EXPECT_TRUE(input->disableInput);
  StepSeconds(0.06f);
  EXPECT_FALSE(input->disableInput);
}

TEST_F(UltimateTest, AnUnlockPendingFromTheLastUseDoesNotFreeTheNextOne) {
  Enter(*ultimate);
  fsm->ChangeState(idle);
  StepSeconds(0.1f);
  Enter(*ultimate);
  // The first use's unlock falls due 0.3 s after its exit. 0.1 + 0.4 = 0.5 s goes well past that
  // while the second use is still playing.
  StepSeconds(0.4f);
  EXPECT_EQ(fsm->GetCurrentState(), ultimate);
  EXPECT_TRUE(input->disableInput);
}

TEST_F(UltimateTest, DashesToTheTargetOnlyWithinEightMetres) {
  struct Case {
    const char* name;
    float enemyZ;
    bool dashes;
  };
  const Case cases[] = {{"near", 6, true}, {"too far", 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves the hero near z = 4.5. Without this reset the enemy at 9 would be only
    // 4.5 m away and the second case would dash too.
    root->transform().SetPosition({0, 1, 0});
    body->SetPosition({0, 1, 0});
    RecordingEnemy& e = Enemy(c.name, {0, 0, c.enemyZ});
    e.radius = 0.5f;
    Step();
    hub->SetTarget(&e);
    Enter(*ultimate);
    StepSeconds(0.2f);
    // The aim is a metre above the enemy's root, pulled back by its radius and one metre.
    const float z = body->position().z;
    if (c.dashes) {
      // With the enemy at 6 the dash ends at 6 - 0.5 - 1 = 4.5.
      EXPECT_NEAR(z, c.enemyZ - 1.5f, 0.05f);
    } else {
      EXPECT_NEAR(z, 0, 0.05f);
    }
    fsm->ChangeState(idle);
    world().Destroy(e.gameObject());
    Step();
  }
}

}  // namespace
}  // namespace game::test
