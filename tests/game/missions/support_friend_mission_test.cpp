// The defence fight: it waits for the hero, the friends stand beside him, losing them fails the
// fight whatever the time, the waves in turn win it, the friends and the wave leave with the
// mission however it ends, the difficulty follows the pass, and the progress hint opens on the
// first level only.
#include "game/missions/support_friend_mission.h"

#include <gtest/gtest.h>

#include "game/foundation/shell/tutorial_hints.h"
#include "tests/game/missions/mission_fixture.h"

namespace game::test {
namespace {

// Stands in for the tutorial hints. Two of the three hints answer null, and the progress hint
// answers whatever object a test has put in `progress`. It is a component too, so that a test can
// add it to an object.
class Hints : public eng::Component, public ITutorialHints {
  SF_TYPE(Hints)
  eng::GameObject* GlideHint() override { return nullptr; }
  eng::GameObject* WaterSlideHint() override { return nullptr; }
  eng::GameObject* ProgressHint() override { return progress.Get(); }
  eng::Ref<eng::GameObject> progress;
};

class SupportFriendTest : public MissionFixture {
 protected:
  // Builds the mission to launch with one preset per wave, two friends and a limit of 120 s. Tests
  // change it before Launch and read the running fight through Fight().
  SupportFriendMission& Defence(int waves) {
    SupportFriendMission& fight = Template<SupportFriendMission>("Defence");
    fight.enemiesGroupPrefab = eng::TemplateRef("Gang");
    fight.maxTime = 120;
    fight.phases.resize(static_cast<std::size_t>(waves));
    for (EnemiesPhase& phase : fight.phases) phase.phaseData = {Preset()};
    fight.friends = {Preset(1), Preset(1)};
    return fight;
  }
  SupportFriendMission* Fight() { return Live<SupportFriendMission>(); }
  void Arrive() {
    HeroAt({0, 0, 4});
    Step();
  }
};

TEST_F(SupportFriendTest, LosingTheFriendsFailsWithNoStarsAndTheyAreGone) {
  SupportFriendMission& story = Defence(3);
  Launch(story);
  Arrive();
  SupportFriendMission* fight = Fight();
  ASSERT_TRUE(fight->started);
  ASSERT_NE(fight->friendGroup.Get(), nullptr);
  EXPECT_EQ(fight->friendGroup->delayTime, 0.3f);
  EXPECT_EQ(fight->enemiesGroup->delayTime, 1);
  Defeat(*fight->enemiesGroup.Get());
  StepSeconds(1.1f);
  ASSERT_EQ(fight->currentPhase, 1);
  StepSeconds(30);  // well inside every star's time
  // Held apart from the mission, which goes when the fight is lost. The reference itself turns
  // null once the wave is destroyed, and that is what is checked below.
  const eng::Ref<EnemiesGroup> wave = fight->enemiesGroup;
  Defeat(*fight->friendGroup.Get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_EQ(results[0].stars, 0);
  Step();
  EXPECT_EQ(wave.Get(), nullptr) << "the wave fights on for no mission";
  EXPECT_FALSE(AnyEnemyLeft());
}

TEST_F(SupportFriendTest, TheLastWaveWinsAndTheFriendsLeave) {
  SupportFriendMission& story = Defence(2);
  Launch(story);
  Arrive();
  SupportFriendMission* fight = Fight();
  const eng::Ref<EnemiesGroup> friends = fight->friendGroup;
  // The group is read from the mission again in each round, so that the second round beats the
  // second wave and not the first one.
  for (int wave = 0; wave < 2; ++wave) {
    SCOPED_TRACE(wave);
    Defeat(*fight->enemiesGroup.Get());
    StepSeconds(1.1f);
  }
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].stars, 3);  // about 10 s
  Step();
  EXPECT_EQ(friends.Get(), nullptr);
  EXPECT_FALSE(AnyEnemyLeft());
}

TEST_F(SupportFriendTest, TheClockFailsAFightWithoutFriends) {
  SupportFriendMission& story = Defence(1);
  // With no friends there is no group to lose, which leaves the clock as the cause of the failure.
  story.friends.clear();
  story.maxTime = 10;
  Launch(story);
  Arrive();
  EXPECT_EQ(Fight()->friendGroup.Get(), nullptr);
  StepSeconds(10.2f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  Step();
  EXPECT_FALSE(AnyEnemyLeft()) << "the wave outlives the lost fight";
}

TEST_F(SupportFriendTest, DifficultyFollowsThePassAndTheHintTheFirstLevel) {
  struct Case {
    int loop;
    int index;
    int difficulty;
    bool hint;
  };
  // The third case keeps the two rules apart: level index 1 on the first pass leaves the
  // difficulty at 0, yet the hint stays shut.
  for (const Case& c : {Case{0, 0, 0, true}, Case{1, 1, 13, false}, Case{0, 1, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " index " << c.index);
    eng::GameObject& hint = CreateObject("ProgressHint");
    hint.SetActive(false);
    Hints& hints = CreateObject("Hints").AddComponent<Hints>();
    hints.progress = &hint;
    ui->tutorialManager = &hints;
    SupportFriendMission& story = Defence(1);
    // The index is set before Arrive, because the fight starts there and has to find it in place.
    MissionManager& m = Launch(story, c.loop, 0);
    m.missionIndex = c.index;
    Arrive();
    ASSERT_NE(Fight(), nullptr);
    EXPECT_EQ(Fight()->enemiesGroup->difficultyScale, c.difficulty);
    EXPECT_EQ(Fight()->friendGroup->difficultyScale, c.difficulty);
    // The two waits bracket the opening of the hint: still shut 1.4 s after the arrival, open at
    // 1.6 s.
    StepSeconds(1.4f);
    EXPECT_FALSE(hint.activeSelf());
    StepSeconds(0.2f);
    EXPECT_EQ(hint.activeSelf(), c.hint);
    // The hero is taken 200 m away, or the next case's fight could start before its own Arrive.
    m.ClearMission();
    m.gameObject().SetActive(false);
    HeroAt({200, 0, 0});
    Step();
  }
}

}  // namespace
}  // namespace game::test

// Stands outside the namespaces and so needs the qualified name. The unnamed namespace does not
// get in the way within the same source file.
SF_REGISTER(game::test::Hints, "Test.Hints", SF_BASES(eng::Component));
