// The story's two RevaVoz fights in the game scene, played to their end: the hero is carried to
// the mission's place (as if he had swung there) and beats each group as it comes.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/timeline/timeline_player.h"
#include "game/enemies/bosses/reva_voz.h"
#include "game/missions/boss_mission.h"
#include "game/missions/reva_voz_mission.h"
#include "tests/app/story_session.h"

namespace app::test {
namespace {

// The number given to Begin picks the story step to start. The mission at that step must have the
// type the test asks for, because each test first asserts that Begin returned one.
constexpr int kBossStory = 4;
constexpr int kRevaVozStory = 10;

using BossMissionsTest = StoryMissionTest;

// Returns the first RevaVoz in the group, or null when there is none. An enemy reference that
// reads null is passed over, since dynamic_cast of a null pointer yields null. The group keeps the
// boss; the caller only borrows the pointer.
game::RevaVoz* BossOf(game::EnemiesGroup& group) {
  for (const eng::Ref<game::EnemyBase>& e : group.enemies) {
    if (auto* boss = dynamic_cast<game::RevaVoz*>(e.Get())) return boss;
  }
  return nullptr;
}

TEST_F(BossMissionsTest, TheBossMissionGoesFromTheMobThroughTheCutsceneToTheBossAndIsWon) {
  game::BossMission* mission = Begin<game::BossMission>(kBossStory);
  ASSERT_NE(mission, nullptr) << "the story's boss mission did not start";
  // The mission goes away when it is won, so the raw pointer cannot be asked at the end. The Ref
  // reads null once its object is gone, which is what the last check relies on.
  const eng::Ref<game::BossMission> live = mission;
  CitySession& city = *city_;
  game::PlayerManager* hero = hero_;

  CarryTo(*hero, mission->transform().position() + eng::Vec3{0, 0, -4});
  StepSeconds(city, 0.5f);
  EXPECT_TRUE(mission->isMissionActive) << "the hero stands at the fight";
  // Index 1 holds the mob and index 2 the boss's group. Each is read only when its phase has come.
  game::EnemiesGroup* mob = mission->enemiesPhases[1].Get();
  ASSERT_NE(mob, nullptr) << "no mob at the start phase";
  ASSERT_TRUE(BeatGroup(city, *hero, *mob));

  ASSERT_TRUE(live.Get());
  eng::TimelinePlayer* cutscene = mission->revavozTimeline.Get();
  ASSERT_NE(cutscene, nullptr);
  EXPECT_TRUE(mission->cutscenePlaying());
  EXPECT_TRUE(cutscene->gameObject().activeInHierarchy());
  // At most 1800 steps, so a cutscene that never ends fails the next assertion instead of hanging
  // the test.
  for (int i = 0; i < 60 * 30 && mission->cutscenePlaying(); ++i) city.Step();
  ASSERT_FALSE(mission->cutscenePlaying()) << "the cutscene never ended";
  EXPECT_FALSE(cutscene->gameObject().activeSelf());

  game::EnemiesGroup* bossGroup = mission->enemiesPhases[2].Get();
  ASSERT_NE(bossGroup, nullptr) << "no boss group after the cutscene";
  // BossOf can only find an enemy that is already in the list, so the group gets up to 120 steps
  // to finish spawning.
  for (int i = 0; i < 120 && !bossGroup->allSpawned(); ++i) city.Step();
  city.Step();  // the boss's first frame gives it its stats
  game::RevaVoz* boss = BossOf(*bossGroup);
  ASSERT_NE(boss, nullptr) << "the boss group holds no RevaVoz";
  EXPECT_EQ(boss->health->maxHealth, 30);
  EXPECT_EQ(boss->health->health, 30);
  EXPECT_EQ(boss->damage, 2);
  ASSERT_TRUE(BeatGroup(city, *hero, *bossGroup));
  StepSeconds(city, 0.5f);
  EXPECT_EQ(outcome_.won, 1);
  EXPECT_EQ(outcome_.lost, 0);
  EXPECT_FALSE(live.Get()) << "the mission is gone once won";
}

// The death panel's restart abandons the boss fight and asks for it again 3 s later: the pool's
// mob comes again for the new try, and the old one is gone.
TEST_F(BossMissionsTest, TheBossMissionAbandonedByARestartFightsTheMobAgain) {
  game::BossMission* first = Begin<game::BossMission>(kBossStory);
  ASSERT_NE(first, nullptr);
  CitySession& city = *city_;
  game::PlayerManager* hero = hero_;
  game::MissionManager* scheduler = scheduler_;
  const eng::Ref<game::BossMission> firstTry = first;
  CarryTo(*hero, first->transform().position() + eng::Vec3{0, 0, -4});
  StepSeconds(city, 2);
  // Held as a Ref, not a raw pointer, because the test later asks whether this group was removed
  // with its mission.
  const eng::Ref<game::EnemiesGroup> firstMob = first->enemiesPhases[1];
  ASSERT_TRUE(firstMob.Get());
  ASSERT_FALSE(firstMob->enemies.empty());

  scheduler->ClearMission();
  // The delay counts from here. The waits of 0.1 s and 3.2 s below add up to 3.3 s, just past the
  // 3 s delay, so the new mission should be live when it is looked up.
  scheduler->SpawnMission(game::MissionManager::kNextMissionDelay);
  StepSeconds(city, 0.1f);
  EXPECT_FALSE(firstTry.Get());
  EXPECT_FALSE(firstMob.Get()) << "the abandoned fight's mob stays in the street";
  StepSeconds(city, 3.2f);
  game::BossMission* again = LiveMission<game::BossMission>(city.world());
  ASSERT_NE(again, nullptr) << "the boss fight did not come again";
  // A separate Outcome counts only the new mission's results. It must be watching before the mob
  // is beaten, or a result could be missed.
  Outcome secondTry;
  secondTry.Watch(*again);
  game::EnemiesGroup* mob = again->enemiesPhases[1].Get();
  ASSERT_NE(mob, nullptr) << "the pool had no mob for the second try";
  // The hero is not carried again: he still stands where the first try put him.
  ASSERT_TRUE(BeatGroup(city, *hero, *mob));
  for (int i = 0; i < 60 * 30 && again->cutscenePlaying(); ++i) city.Step();
  game::EnemiesGroup* bossGroup = again->enemiesPhases[2].Get();
  ASSERT_NE(bossGroup, nullptr) << "the pool had no boss group for the second try";
  ASSERT_TRUE(BeatGroup(city, *hero, *bossGroup));
  StepSeconds(city, 0.2f);
  EXPECT_EQ(secondTry.won, 1);
}

TEST_F(BossMissionsTest,
       TheRevaVozFightWaitsForTheHeroAndWinsItsWavesWithTheCutsceneBeforeTheBoss) {
  game::RevaVozMission* mission = Begin<game::RevaVozMission>(kRevaVozStory);
  ASSERT_NE(mission, nullptr) << "the story's RevaVoz fight did not start";
  const eng::Ref<game::RevaVozMission> live = mission;
  CitySession& city = *city_;
  game::PlayerManager* hero = hero_;
  // The wave loop below depends on these two values: it runs three times and expects the cutscene
  // at index 2, the last wave.
  ASSERT_EQ(mission->phases.size(), 3u);
  ASSERT_EQ(mission->cutscenePhase, 2);
  StepSeconds(city, 1);
  EXPECT_FALSE(mission->started) << "nothing happens before the hero comes";
  EXPECT_EQ(mission->enemiesGroup.Get(), nullptr);

  CarryTo(*hero, mission->transform().position() + eng::Vec3{0, 0, -3});
  StepSeconds(city, 0.2f);
  ASSERT_TRUE(mission->started);
  for (int wave = 0; wave < 3; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    if (wave == 2) {
      ASSERT_TRUE(mission->cutscenePlaying()) << "the cutscene comes before the boss's wave";
      for (int i = 0; i < 60 * 30 && mission->cutscenePlaying(); ++i) city.Step();
      ASSERT_FALSE(mission->cutscenePlaying()) << "the cutscene never ended";
    }
    // Fetched afresh on each pass, because every wave brings its own group. For the last wave this
    // has to come after the cutscene.
    game::EnemiesGroup* group = mission->enemiesGroup.Get();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(BeatGroup(city, *hero, *group));
    StepSeconds(city, 0.1f);
  }
  StepSeconds(city, 0.3f);
  EXPECT_EQ(outcome_.won, 1);
  EXPECT_EQ(outcome_.lost, 0);
  EXPECT_FALSE(live.Get());
}

TEST_F(BossMissionsTest, TheRevaVozFightRunningOutOfTimeFailsAndTakesTheWaveAway) {
  game::RevaVozMission* mission = Begin<game::RevaVozMission>(kRevaVozStory);
  ASSERT_NE(mission, nullptr);
  const eng::Ref<game::RevaVozMission> live = mission;
  CitySession& city = *city_;
  game::PlayerManager* hero = hero_;
  // Shortened to keep the test quick. The 5 s wait below leaves about 15 s on the clock, and the
  // loop after it allows 2400 steps, so the time-out has ample room to come.
  mission->maxTime = 20;
  CarryTo(*hero, mission->transform().position() + eng::Vec3{0, 0, -3});
  StepSeconds(city, 5);
  const eng::Ref<game::EnemiesGroup> wave = mission->enemiesGroup;
  ASSERT_TRUE(wave.Get());
  for (int i = 0; i < 60 * 40 && outcome_.lost == 0; ++i) city.Step();
  EXPECT_EQ(outcome_.lost, 1);
  EXPECT_EQ(outcome_.won, 0);
  // One more step after the loss is seen, so that the removal of the mission and its wave can take
  // effect before both are checked.
  city.Step();
  EXPECT_FALSE(live.Get());
  EXPECT_FALSE(wave.Get()) << "the wave left standing at the time-out";
}

}  // namespace
}  // namespace app::test
