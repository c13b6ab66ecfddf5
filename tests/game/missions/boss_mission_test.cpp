// The boss fights: the pooled phases with the cutscene between the mob and the boss, played
// again on a restart and a later pass (the pool must still have its groups), the boss's stats by
// pass, an abandoned fight in mid-cutscene; and the timed RevaVoz fight with its cutscene before
// a chosen wave.
#include "game/missions/boss_mission.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_player.h"
#include "game/enemies/enemy_group_pool.h"
#include "game/missions/reva_voz_mission.h"
#include "tests/game/missions/mission_fixture.h"

namespace game::test {
namespace {

// Plays the pooled boss fight and the timed RevaVoz fight in a small scene, with this two-second
// timeline as the cutscene. Missions are set up as templates and launched, and the tests then act
// on the running mission found through Live. Beating a group moves the fight on to the next group
// or the cutscene, and the outcome is read from the results, the HUD's alpha and the log. The
// timeline is registered in SetUp because the mission builders look it up by name.
constexpr float kCutsceneSeconds = 2;

// Holds the pool and the cutscene for the boss fight. RevaVozMissionTest derives from it to reuse
// the timeline, though its waves come from a template.
class BossMissionTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    auto cutscene = std::make_unique<eng::Timeline>();
    // BossFight and Fight look up this name and dereference the result, so the three must agree.
    cutscene->name = "BossIntro";
    cutscene->duration = kCutsceneSeconds;
    eng::Timelines::Add(world(), std::move(cutscene));

    eng::GameObject& poolObject = CreateObject("Pool");
    pool = &poolObject.AddComponent<EnemyGroupPool>();
    mob = &PooledGroup("MobGroup", {Preset(), Preset()});
    bossGroup = &PooledGroup("BossGroup", {BossPreset(), Preset()});
    // In this scene groupRevaVoz supplies the mob of phase 1 and bossGroup the boss of phase 2.
    pool->groupRevaVoz = mob;
    pool->bossGroup = bossGroup;
  }

  // The object is switched off before the component is added, so the pooled group is never active
  // here; the fight uses copies of it. No delay and no random spawn point keep the spawns
  // predictable.
  EnemiesGroup& PooledGroup(const char* name, std::vector<EnemyPreset> presets) {
    eng::GameObject& object = CreateObject(name, &pool->gameObject());
    object.SetActive(false);
    EnemiesGroup& g = object.AddComponent<EnemiesGroup>();
    g.delayTime = 0;
    g.randomizeSpawnPoint = false;
    g.enemiesData = std::move(presets);
    return g;
  }

  // A boss fight at (0, 0, 0) with its cutscene child switched off.
  BossMission& BossFight() {
    BossMission& fight = Template<BossMission>("Boss");
    eng::GameObject& cutscene = CreateObject("Cutscene", &fight.gameObject());
    eng::TimelinePlayer& timeline = cutscene.AddComponent<eng::TimelinePlayer>();
    timeline.SetTimeline(*eng::Timelines::Find(world(), "BossIntro"));
    // Starts switched off, so that the cutscene waits for the mission to play it.
    cutscene.SetActive(false);
    fight.revavozTimeline = &timeline;
    return fight;
  }

  // Phases are indexed from 1 in these tests, matching currentPhase. The result is null until that
  // phase's group exists, and a live mission is required.
  EnemiesGroup* Phase(int i) { return Live<BossMission>()->enemiesPhases[i].Get(); }

  // Plays the fight from the mob to the boss's end; the boss's preset as the boss group had it.
  EnemyPreset PlayToTheEnd() {
    // ASSERT macros cannot be used in a function that returns a value, so each null check is an
    // EXPECT followed by an early return.
    BossMission* fight = Live<BossMission>();
    EXPECT_NE(fight, nullptr);
    if (!fight) return {};
    EXPECT_EQ(fight->currentPhase, 1);
    EnemiesGroup* first = Phase(1);
    EXPECT_NE(first, nullptr);
    if (!first) return {};
    EXPECT_NE(first, mob) << "a copy fights, not the pooled group";
    EXPECT_EQ(first->transform().position().y, 1) << "placed 1 m above the mission";
    Defeat(*first);
    EXPECT_TRUE(fight->cutscenePlaying());
    EXPECT_EQ(hudGroup->alpha(), 0) << "the HUD fades for the cutscene";
    EXPECT_EQ(Phase(2), nullptr) << "the boss waits for the cutscene";
    StepSeconds(kCutsceneSeconds + 0.1f);
    EXPECT_FALSE(fight->cutscenePlaying());
    EXPECT_EQ(hudGroup->alpha(), 1);
    EnemiesGroup* last = Phase(2);
    EXPECT_NE(last, nullptr);
    if (!last) return {};
    // Copied before the defeat, so the caller's checks do not depend on the group outliving the
    // fight.
    const EnemyPreset bossPreset = last->enemiesData[0];
    Defeat(*last);
    return bossPreset;
  }

  EnemyGroupPool* pool = nullptr;
  EnemiesGroup* mob = nullptr;
  EnemiesGroup* bossGroup = nullptr;
};

// One scene carries all three runs, so a pool emptied or altered by one run shows up in the next.
TEST_F(BossMissionTest, PhasesPlayAgainOnARestartAndTheNextPassWithTheBossStatsOfThePass) {
  BossMission& story = BossFight();
  Launch(story);
  HeroAt({0, 0, 10});
  Step();
  ASSERT_TRUE(Live<BossMission>()->isMissionActive);
  struct Run {
    const char* name;
    int health;
    int damage;
  };
  const Run runs[] = {{"first pass", 30, 2}, {"restart", 30, 2}, {"second pass", 35, 3}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    // The pass is raised before the respawn so that the new fight is built with it: health goes
    // from 30 to 35 and damage from 2 to 3.
    if (std::string(run.name) == "second pass") scheduler->loop = 1;
    if (std::string(run.name) != "first pass") {
      scheduler->RespawnMission();
      Step();
    }
    // Results pile up over the runs; the baseline shows that each fight reports once.
    const std::size_t before = results.size();
    const EnemyPreset bossPreset = PlayToTheEnd();
    EXPECT_EQ(bossPreset.overrideHealth, run.health);
    EXPECT_EQ(bossPreset.overrideDamage, run.damage);
    ASSERT_EQ(results.size(), before + 1);
    EXPECT_TRUE(results.back().success);
    Step();
    EXPECT_EQ(bossGroup->enemiesData[0].overrideHealth, 0) << "the pooled preset is untouched";
  }
  EXPECT_FALSE(AnyEnemyLeft());
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
}

// The order of the presets in SetUp decides the roles: index 0 is the boss, index 1 the escort.
// The stats are checked on the preset and again on the spawned enemy, to show that they reached
// it.
TEST_F(BossMissionTest, TheBossStatsGoOnTheBossOnly) {
  BossMission& story = BossFight();
  Launch(story);
  Defeat(*Phase(1));
  StepSeconds(kCutsceneSeconds + 0.1f);
  EnemiesGroup* last = Phase(2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->enemiesData[0].overrideHealth, 30);
  EXPECT_EQ(last->enemiesData[1].overrideHealth, 0) << "the boss's escort keeps the level rule";
  RunUntil([&] { return last->enemies.size() == 2; });
  ASSERT_EQ(last->enemies.size(), 2u);
  EXPECT_EQ(last->enemies[0]->health->maxHealth, 30);
  EXPECT_EQ(last->enemies[0]->damage, 2);
}

TEST_F(BossMissionTest, AbandonedInTheCutsceneGivesTheHudBackAndTakesItsGroups) {
  BossMission& story = BossFight();
  Launch(story);
  Defeat(*Phase(1));
  ASSERT_TRUE(Live<BossMission>()->cutscenePlaying());
  scheduler->ClearMission();
  Step();
  EXPECT_EQ(hudGroup->alpha(), 1);
  // Steps 3 s, past the end of the 2 s cutscene, so a boss still waiting on it would have
  // appeared.
  StepSeconds(kCutsceneSeconds + 1);
  EXPECT_FALSE(AnyEnemyLeft()) << "no boss after the mission has gone";
  EXPECT_TRUE(results.empty());
}

TEST_F(BossMissionTest, FarAwayTheMarkerShowsAndTheMissionIsInactive) {
  BossMission& story = BossFight();
  Launch(story);
  struct Place {
    float metres;
    bool active;
  };
  // The hero stands on the z axis and the mission at the origin, so metres is the distance between
  // them. 30 m still counts as near, 30.5 m does not, and coming back to 5 m makes the mission
  // active again.
  for (const Place& p : {Place{30, true}, Place{30.5f, false}, Place{5, true}}) {
    SCOPED_TRACE(p.metres);
    HeroAt({0, 0, p.metres});
    Step();
    BossMission* fight = Live<BossMission>();
    EXPECT_EQ(fight->isMissionActive, p.active);
    EXPECT_EQ(fight->GetComponentInChildren<eng::OffScreenTarget>(true)->enabled(), !p.active);
  }
}

TEST_F(BossMissionTest, WithoutAPoolTheFightSaysWhatIsMissing) {
  // Cleared before the launch while bossGroup stays set, so the message must name the one field
  // that is absent.
  pool->groupRevaVoz = nullptr;
  BossMission& story = BossFight();
  Launch(story);
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log().Contains("BossMission Boss: the scene's group pool has no groupRevaVoz"));
}

class RevaVozMissionTest : public BossMissionTest {
 protected:
  RevaVozMission& Fight(int phaseCount) {
    RevaVozMission& fight = Template<RevaVozMission>("RevaVoz");
    fight.enemiesGroupPrefab = eng::TemplateRef("Gang");
    fight.phases.resize(static_cast<std::size_t>(phaseCount));
    // One enemy a wave, so beating a wave means beating a single enemy.
    for (EnemiesPhase& phase : fight.phases) phase.phaseData = {Preset()};
    eng::GameObject& cutscene = CreateObject("Cutscene", &fight.gameObject());
    eng::TimelinePlayer& timeline = cutscene.AddComponent<eng::TimelinePlayer>();
    timeline.SetTimeline(*eng::Timelines::Find(world(), "BossIntro"));
    cutscene.SetActive(false);
    fight.revavozTimeline = &timeline;
    return fight;
  }
};

TEST_F(RevaVozMissionTest, TheCutsceneComesBeforeItsWaveWhichSpawnsAtOnce) {
  RevaVozMission& story = Fight(3);
  // The index counts from 0: waves 0 and 1 are fought, then the cutscene plays, then the third and
  // last wave comes.
  story.cutscenePhase = 2;
  story.showCutscene = true;
  story.maxTime = 300;
  Launch(story, 2, 0);
  StepSeconds(1);
  EXPECT_EQ(Live<RevaVozMission>()->enemiesGroup.Get(), nullptr) << "it waits for the hero";
  HeroAt({0, 0, 5});
  Step();
  RevaVozMission* fight = Live<RevaVozMission>();
  ASSERT_TRUE(fight->started);
  ASSERT_NE(fight->enemiesGroup.Get(), nullptr);
  EXPECT_EQ(fight->enemiesGroup->difficultyScale, 26) << "pass 2";
  for (int wave = 0; wave < 2; ++wave) {
    SCOPED_TRACE(wave);
    EXPECT_EQ(fight->currentPhase, wave);
    EXPECT_FALSE(fight->cutscenePlaying());
    Defeat(*fight->enemiesGroup.Get());
    // Gives the mission a few frames to bring on the next wave or, after wave 1, the cutscene.
    StepSeconds(0.1f);
  }
  EXPECT_TRUE(fight->cutscenePlaying());
  EXPECT_EQ(hudGroup->alpha(), 0);
  EXPECT_EQ(hero->transform().position().y, 1) << "the hero is put beside the boss";
  StepSeconds(kCutsceneSeconds + 0.1f);
  EXPECT_EQ(hudGroup->alpha(), 1);
  ASSERT_NE(fight->enemiesGroup.Get(), nullptr);
  EXPECT_EQ(fight->enemiesGroup->delayTime, 0) << "the wave after the cutscene has no delay";
  Defeat(*fight->enemiesGroup.Get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
}

TEST_F(RevaVozMissionTest, RunningOutOfTimeTakesTheWaveAndFails) {
  RevaVozMission& story = Fight(2);
  story.maxTime = 10;
  Launch(story);
  HeroAt({0, 0, 0});
  Step();
  StepSeconds(5);
  EXPECT_EQ(clockText->text(), "00:05");
  // Brings the total to just over 10.2 s, past the 10 s limit, with the wave still unbeaten.
  StepSeconds(5.2f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_EQ(results[0].stars, 0);
  Step();
  EXPECT_FALSE(AnyEnemyLeft());
}

}  // namespace
}  // namespace game::test
