/*
 * Checks the slam from its downward drive through its strike to the state that follows. Most tests
 * call HitCheck or CanCombo by hand to pick the exact moment, while one lets the clip's own event
 * fire. What is compared is the hits the enemies recorded, the hub's combo counters and the haptic
 * pulse count, which together show that one slam counts as one combo step however many it strikes.
 */
#include "game/player/skills/special_attack.h"

#include <gtest/gtest.h>

#include "platform/haptics/haptics.h"
#include "tests/game/player_skills/skills_fixture.h"

namespace game::test {
namespace {

class SpecialTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    slam = &AddReal<SpecialAttack>("slam");
    slam->skillAnimation = eng::ClipTransition("SpecialSlam");
    // This volume covers the enemies placed near the hero, while one at z 15 stays outside it.
    Boxes(*slam, {0, 1, 0}, {6, 3, 6});
    combo0 = &AddState<TestState>("combo0");
    // A single combo state is enough, since a fresh combo begins at index 0.
    hub->attackCombo = {combo0};
  }
  SpecialAttack* slam = nullptr;
  TestState* combo0 = nullptr;
};

TEST_F(SpecialTest, EntryDrivesStraightDown) {
  // Sideways speed is given first to show that entry replaces the velocity and does not add to it.
  body->SetVelocity({3, 0, 4});
  Enter(*slam);
  EXPECT_EQ(body->velocity(), (eng::Vec3{0, -SpecialAttack::kDriveDown, 0}));
}

TEST_F(SpecialTest, OneSlamStrikesEveryoneInReachWithTheEventKindForOneComboStep) {
  struct Case {
    const char* name;
    int enemies;
    int comboSteps;
    int pulses;
  };
  const Case cases[] = {{"three enemies", 3, 1, 1}, {"nobody in reach", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RecordingEnemy*> hit;
    for (int i = 0; i < c.enemies; ++i) {
      // Three enemies stand at x -1.5, 0 and 1.5, all one metre ahead.
      hit.push_back(&Enemy("e" + std::to_string(i), {-1.5f + 1.5f * i, 0, 1}));
    }
    RecordingEnemy& far = Enemy("far", {0, 0, 15});
    Step();
    hub->currentCombo = 0;
    // The device counter keeps running between cases, so only the difference belongs to this slam.
    const std::uint64_t before = platform::Haptics::Device(world()).pulseCount();
    Enter(*slam);
    slam->HitCheck(static_cast<int>(KnockBackType::Strong));
    for (RecordingEnemy* e : hit) {
      ASSERT_EQ(e->taken.size(), 1u);
      EXPECT_EQ(e->taken[0].kind, KnockBackType::Strong);  // no lighter kind off the target
    }
    EXPECT_TRUE(far.taken.empty());
    EXPECT_EQ(hub->currentCombo, c.comboSteps);
    EXPECT_EQ(platform::Haptics::Device(world()).pulseCount() - before,
              static_cast<std::uint64_t>(c.pulses));
    // Holds with nobody hit too: the flag tells that the strike moment has passed, not that it
    // landed.
    EXPECT_TRUE(slam->hitTriggered());
    fsm->ChangeState(idle);
    // Enemies are removed before the next case, or the empty one would find the first three still
    // in reach.
    for (RecordingEnemy* e : hit) world().Destroy(e->gameObject());
    world().Destroy(far.gameObject());
    Step();
  }
}

TEST_F(SpecialTest, AnEnemyInsideTwoVolumesIsStruckTwice) {
  // Adds a second volume around the enemy to the one from SetUp. Each volume deals its own hit,
  // yet the combo still moves by one.
  Boxes(*slam, {0, 1, 1}, {1, 3, 1});
  RecordingEnemy& e = Enemy("e", {0, 0, 1});
  Step();
  Enter(*slam);
  slam->HitCheck(2);
  EXPECT_EQ(e.taken.size(), 2u);
  EXPECT_EQ(hub->currentCombo, 1);
}

TEST_F(SpecialTest, TheClipsHitEventStrikesAndItsEndGoesIdle) {
  RecordingEnemy& e = Enemy("e", {0, 0, 1});
  Step();
  Enter(*slam);
  body->SetVelocity(eng::Vec3::zero);  // no floor here to stop the drive down
  ASSERT_TRUE(StepUntilLeft(*slam, 200));
  EXPECT_EQ(fsm->GetCurrentState(), idle);
  ASSERT_EQ(e.taken.size(), 1u);
  EXPECT_EQ(e.taken[0].kind, KnockBackType::Strong);
  EXPECT_EQ(hub->currentAttackIndex, 0);
  EXPECT_TRUE(hub->ComboTimeoutRunning());
}

// The index goes from 0 to 1 only when HitCheck ran before the dodge; otherwise it stays at 0.
TEST_F(SpecialTest, ADodgeMovesTheComboOnOnlyAfterTheSlamHasStruck) {
  struct Case {
    const char* name;
    bool struck;
    int index;
  };
  const Case cases[] = {{"before the strike", false, 0}, {"after the strike", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub->currentAttackIndex = 0;
    Enter(*slam);
    if (c.struck) slam->HitCheck(1);
    input->dodge = true;
    Step();
    input->dodge = false;
    EXPECT_EQ(fsm->GetCurrentState(), dodge);
    EXPECT_EQ(hub->currentAttackIndex, c.index);
  }
}

TEST_F(SpecialTest, AnAttackStartsAFreshComboOnlyAfterTheComboPoint) {
  // Starting at 2 makes the reset visible, since an index left alone would not read 0 at the end.
  hub->currentAttackIndex = 2;
  Enter(*slam);
  input->attack = true;
  // Attack is held over both steps: the first is refused, and the second succeeds only because
  // CanCombo ran between them.
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), slam);
  slam->CanCombo();
  Step();
  input->attack = false;
  EXPECT_EQ(fsm->GetCurrentState(), combo0);
  EXPECT_EQ(hub->currentAttackIndex, 0);
}

}  // namespace
}  // namespace game::test
