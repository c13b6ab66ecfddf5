// Groups of enemies: when they spawn (on the game clock, one after another), when the fight is
// over (every preset out and all of them dead), the slow-motion finish on the real clock, and
// the ways a group goes (its finish, taken away mid-finish, a pooled template copied).
#include "game/enemies/enemies_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/data/templates.h"
#include "game/city/zip_edges.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/enemy_base_so.h"
#include "game/enemies/enemy_group_pool.h"
#include "game/enemies/enemy_spawner.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/damage/health.h"
#include "game/player/input/input_manager.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

// The enemy finds its Health through the id "root", which is its own object. The camera child
// starts inactive so that a test can tell whether the finish switched it on.
constexpr const char* kGrunt = R"({
  "id": "root",
  "components": [
    { "type": "Game.Health" },
    { "type": "Game.EnemyBase", "fields": { "health": { "component": "root" },
        "killCam": { "object": "cam" } } }
  ],
  "children": [ { "name": "KillCam", "id": "cam", "active": false } ]
})";

// Holds no presets, so a group made from it spawns nothing until a test adds some.
constexpr const char* kGroup = R"({
  "components": [ { "type": "Game.EnemiesGroup", "fields": { "delayTime": 0 } } ]
})";

// SetUp writes the templates to a temporary folder and describes one kind of enemy. MakeGroup then
// builds a group around that kind. Tests change the group before its first step, let frames pass
// to bring the enemies out, and kill them through their Health. The finish is seen from outside
// through the TimeManager, the InputManager and the count of eliminations.
class EnemiesGroupTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Layers::Set(world(), 9, "Enemy");
    eng::Layers::Set(world(), 10, "NoPhysicInteractions");
    dir.Write("templates/Grunt.json", kGrunt);
    dir.Write("templates/NotAnEnemy.json",
              R"({"components": [{"type": "Game.Health"}, {"type": "Game.Damageble"}]})");
    dir.Write("templates/Gang.json", kGroup);
    // The folder must be known before a group or a test makes anything from a template name.
    eng::Templates::SetDataDir(world(), dir.path());
    grunt.objectPrefab = eng::TemplateRef("Grunt");
    grunt.objectName = "Grunt";
    grunt.layer = DamagebleLayers::Enemy;
    // With healthLvUp these give 50 health at level 0 and 10 more for every level.
    grunt.baseHealth = 50;
    grunt.healthLvUp = 10;
    grunt.enemyTag = "grunt";
    grunt.targetDetectionLayer = eng::LayerMask(1u << 8);

    eng::GameObject& scene = CreateObject("Scene");
    // The finish acts on these two, so they live on an object of their own that outlasts the
    // groups.
    time = &scene.AddComponent<TimeManager>();
    input = &scene.AddComponent<InputManager>();
  }

  // A group of n grunts made in code, filled before its first frame as its users do.
  EnemiesGroup& MakeGroup(int presets, float delay = 0) {
    groupObject = &CreateObject("Group");
    groupObject->transform().SetPosition({10, 0, 20});
    EnemiesGroup& g = groupObject->AddComponent<EnemiesGroup>();
    g.delayTime = delay;
    g.randomizeSpawnPoint = false;
    for (int i = 0; i < presets; ++i) g.enemiesData.push_back(Preset());
    g.groupEliminated.Add([this] { ++eliminations; });
    return g;
  }
  EnemyPreset Preset() {
    EnemyPreset p;
    p.enemyData = &grunt;
    p.groupID = 2;
    return p;
  }
  static int Count(const EnemiesGroup& g) { return static_cast<int>(g.enemies.size()); }
  // 1000 is more than any health used here, so one call kills. The dead stay in the enemies list,
  // which means Count tells how many have come out, not how many live. An index that is not there
  // throws.
  static void Kill(EnemiesGroup& g, std::size_t i) { g.enemies.at(i)->health->ReduceHealth(1000); }
  void KillAll(EnemiesGroup& g) {
    for (std::size_t i = 0; i < g.enemies.size(); ++i) Kill(g, i);
  }

  eng::test::TempDataDir dir;
  // Presets hold plain pointers to these two, so they live in the fixture and not in a test's
  // local scope.
  EnemyBaseSO grunt;
  EnemyBaseSO wrong;
  TimeManager* time = nullptr;
  InputManager* input = nullptr;
  eng::GameObject* groupObject = nullptr;
  int eliminations = 0;
};

TEST_F(EnemiesGroupTest, EnemiesComeOneAfterAnotherOnTheGameClockAndWaitThroughAPause) {
  SetFrameDelta(0.05f);
  EnemiesGroup& g = MakeGroup(3);
  Step();
  EXPECT_EQ(Count(g), 0) << "a wait of no time still ends on the next frame";
  Step();
  EXPECT_EQ(Count(g), 1);
  Step(2);  // 0.1 s
  EXPECT_EQ(Count(g), 1);
  // A new scale reaches the clock from the next frame on: this frame still runs at 1.
  time->pause = true;
  Step(40);  // two seconds of real time with the game clock stopped
  EXPECT_EQ(Count(g), 1);
  time->pause = false;
  // The first of these frames still runs with the clock stopped. Game time since the first spawn
  // is then 0.1 s, plus 0.05 s in the frame where the pause was set, plus 0.05 s here: 0.2 s, and
  // the second enemy is due.
  Step(2);
  EXPECT_EQ(Count(g), 2) << "the pause added nothing to the spacing";
  Step(2);
  EXPECT_EQ(Count(g), 2);
  // Since the second spawn 0.1 s had passed without a third. These frames bring it to 0.25 s,
  // beyond the spacing.
  Step(3);
  EXPECT_EQ(Count(g), 3);
}

TEST_F(EnemiesGroupTest, TheDelayRunsOnTheGameClock) {
  struct Case {
    float delay;
    float scale;
    int framesBeforeFirst;  // at 0.1 s of real time each
  };
  // At half scale a frame of 0.1 s adds 0.05 s of game time, so a delay of 1 s takes 20 frames
  // instead of 10. No delay still costs one frame.
  const std::vector<Case> cases = {{0, 1, 1}, {1, 1, 10}, {1, 0.5f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + " at scale " + std::to_string(c.scale));
    SetFrameDelta(0.1f);
    // Set before the group's first frame, which takes up the new scale, so that the frames counted
    // afterwards all run at it.
    time->expectedTimeScale = c.scale;
    EnemiesGroup& g = MakeGroup(1, c.delay);
    Step();  // its first frame
    int frames = 0;
    // The limit turns a group that does not spawn into a failed check instead of an endless loop.
    while (Count(g) == 0 && frames < 100) {
      Step();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesBeforeFirst);
    g.EliminateGroup();
    Step();
  }
}

TEST_F(EnemiesGroupTest, EachEnemyGetsTheGroupsLevelAndThePresetsValues) {
  EnemiesGroup& g = MakeGroup(0);
  g.difficultyScale = 3;
  EnemyPreset fixed = Preset();
  eng::GameObject& spot = CreateObject("Spot");
  spot.transform().SetPosition({-4, 1, 7});
  fixed.spawnPosition = &spot.transform();
  fixed.level = 2;
  fixed.overrideDamage = 9;
  g.enemiesData.push_back(fixed);
  EnemyPreset loose = Preset();
  loose.overrideHealth = 33;
  loose.groupID = 5;
  g.enemiesData.push_back(loose);
  g.randomizeSpawnPoint = true;
  // Two values for two enemies are enough because the one with a fixed place draws none. The other
  // takes them as x and z: (10, 0, 20) becomes (12.5, 0, 15).
  random().ScriptFloats({2.5f, -5});
  Step(20);
  ASSERT_EQ(Count(g), 2);
  EnemyBase& a = *g.enemies[0];
  EnemyBase& b = *g.enemies[1];
  EXPECT_EQ(a.transform().position(), (eng::Vec3{-4, 1, 7})) << "a fixed place takes no offset";
  EXPECT_EQ(b.transform().position(), (eng::Vec3{12.5f, 0, 15}));
  // Being children of the group is what makes the enemies go when its object goes.
  EXPECT_EQ(&a.transform().parent()->gameObject(), groupObject);
  // The group's difficulty of 3 is added to the preset's level of 2, and the health check below
  // follows from that 5.
  EXPECT_EQ(a.level, 5);
  EXPECT_EQ(a.health->maxHealth, 100);  // 50 + 10 a level
  EXPECT_EQ(a.damage, 9);
  EXPECT_EQ(a.groupID, 2);
  // An override replaces the health worked out from the level and is not added to it.
  EXPECT_EQ(b.health->maxHealth, 33);
  EXPECT_EQ(b.groupID, 5);
  EXPECT_EQ(a.enemyTag, "grunt");
  EXPECT_EQ(a.targetDetectionLayer.value, 1u << 8);
  EXPECT_EQ(a.gameObject().name(), "Grunt");
  EXPECT_EQ(a.gameObject().layer(), 9);
}

TEST_F(EnemiesGroupTest, QuickKillsDoNotEndTheFightBeforeTheLastPresetIsOut) {
  EnemiesGroup& g = MakeGroup(3);
  Step(2);
  ASSERT_EQ(Count(g), 1);
  Kill(g, 0);  // everyone made so far is dead
  EXPECT_FALSE(g.finishing());
  // 12 frames are 0.2 s, one spacing, so exactly one more enemy comes out.
  Step(12);
  ASSERT_EQ(Count(g), 2);
  Kill(g, 1);
  Step(12);
  ASSERT_EQ(Count(g), 3) << "the rest still came";
  EXPECT_FALSE(g.finishing());
  EXPECT_EQ(g.defeated, 2);
  Kill(g, 2);
  // There is no step between the kill and this check: the death is reported during ReduceHealth
  // and the group decides at once.
  EXPECT_TRUE(g.finishing());
  EXPECT_TRUE(g.enemies[2]->killCam->activeSelf()) << "the last to fall films the finish";
  EXPECT_FALSE(g.enemies[0]->killCam->activeSelf());
}

TEST_F(EnemiesGroupTest, ADeathToldTwiceCountsOnce) {
  EnemiesGroup& g = MakeGroup(2);
  Step(20);
  Kill(g, 0);
  // If the second report counted, two deaths would match two enemies and the finish would begin
  // with one of them alive.
  Kill(g, 0);  // Health tells of every reduction at zero
  EXPECT_EQ(g.defeated, 1);
  EXPECT_FALSE(g.finishing());
}

TEST_F(EnemiesGroupTest, TheFinishTakesThreeRealSecondsWhateverTheTimeScale) {
  SetFrameDelta(0.1f);
  EnemiesGroup& g = MakeGroup(2);
  Step(10);
  KillAll(g);
  // References are kept because the group destroys itself after the finish. They turn empty then,
  // where g would dangle.
  const eng::Ref<EnemyBase> first = g.enemies[0];
  const eng::Ref<EnemiesGroup> group = &g;
  Step();
  EXPECT_FLOAT_EQ(time->expectedTimeScale, EnemiesGroup::kFinishTimeScale);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(world()), EnemiesGroup::kFinishTimeScale);
  EXPECT_TRUE(input->disableInput);
  Step(27);  // 2.8 s of real time, a little over half a second of game time
  EXPECT_EQ(eliminations, 0);
  EXPECT_TRUE(input->disableInput);
  // Passes the mark of 3 s at 3.1 s of real time. On the game clock the slowed finish would still
  // be far from its end.
  Step(3);
  EXPECT_EQ(eliminations, 1);
  EXPECT_FLOAT_EQ(time->expectedTimeScale, 1);
  EXPECT_FALSE(input->disableInput);
  Step();
  EXPECT_FALSE(group.Get());
  EXPECT_FALSE(first.Get()) << "the dead go with their group";
  // Another 4 s, longer than a whole finish, shows that the announcement is not repeated.
  Step(40);
  EXPECT_EQ(eliminations, 1);
}

TEST_F(EnemiesGroupTest, AGroupTakenAwayMidFinishGivesBackTimeAndInput) {
  struct Case {
    const char* how;
    bool eliminate;  // EliminateGroup, or its object destroyed by whoever holds it
  };
  // Both ways must undo the slow motion and the input lock, since the finish that would normally
  // do so is cut off.
  for (const Case c : {Case{"eliminated", true}, Case{"destroyed", false}}) {
    SCOPED_TRACE(c.how);
    eliminations = 0;
    EnemiesGroup& g = MakeGroup(1);
    const eng::Ref<EnemiesGroup> group = &g;
    Step(3);
    KillAll(g);
    // Lets the finish take hold of time and input first, or there would be nothing to give back.
    Step();
    ASSERT_TRUE(g.finishing());
    ASSERT_TRUE(input->disableInput);
    if (c.eliminate) {
      g.EliminateGroup();
    } else {
      world().Destroy(*groupObject);
    }
    Step();
    EXPECT_FALSE(group.Get());
    EXPECT_FLOAT_EQ(time->expectedTimeScale, 1);
    EXPECT_FALSE(input->disableInput);
    // Longer than the 3 s finish, so an announcement left pending would have shown up by now.
    StepSeconds(4);
    EXPECT_EQ(eliminations, 0) << "a group taken away announces nothing";
  }
}

TEST_F(EnemiesGroupTest, EliminatingDuringSpawningStopsIt) {
  EnemiesGroup& g = MakeGroup(5);
  Step(2);
  ASSERT_EQ(Count(g), 1);
  const eng::Ref<EnemyBase> first = g.enemies[0];
  g.EliminateGroup();
  Step();
  EXPECT_FALSE(first.Get());
  // No enemy is left anywhere in the world, so the first one went and none of the other four
  // presets came out.
  EXPECT_EQ(world().FindFirstOfType<EnemyBase>(), nullptr);
  EXPECT_FLOAT_EQ(time->expectedTimeScale, 1) << "a group that never slowed time leaves it be";
}

TEST_F(EnemiesGroupTest, APresetThatMakesNothingIsSkippedAndTheFightCanStillEnd) {
  EnemiesGroup& g = MakeGroup(2);
  wrong.objectPrefab = eng::TemplateRef("NotAnEnemy");
  // Presets 0 and 1 are sound, 2 has a template without an EnemyBase and 3 has no data, which is
  // the index the log names. The bad ones must count as dealt with but not as enemies to kill, or
  // the fight could not end with two deaths.
  g.enemiesData.push_back(Preset());
  g.enemiesData.back().enemyData = &wrong;
  g.enemiesData.push_back(Preset());
  g.enemiesData.back().enemyData = nullptr;
  Step(60);
  EXPECT_EQ(Count(g), 2);
  EXPECT_TRUE(log().Contains("makes no EnemyBase"));
  EXPECT_TRUE(log().Contains("enemiesData[3] has no enemyData"));
  Step();
  // The wrong template also carries a Health, so a leftover body could turn up in this search.
  EXPECT_EQ(world().FindFirstOfType<Health>()->gameObject().name(), "Grunt")
      << "the wrong kind's body is removed again";
  KillAll(g);
  EXPECT_TRUE(g.finishing());
}

// With no enemies, "all of them dead" would hold from the start, so an empty group must be kept
// from finishing on that ground.
TEST_F(EnemiesGroupTest, AnEmptyGroupNeverFinishes) {
  EnemiesGroup& g = MakeGroup(0);
  StepSeconds(2);
  EXPECT_FALSE(g.finishing());
}

TEST_F(EnemiesGroupTest, APooledGroupIsATemplateThatServesEveryFight) {
  EnemiesGroup& pooled = MakeGroup(1);
  // Switched off before any frame runs, so the template itself spawns nothing and just serves for
  // copying.
  groupObject->SetActive(false);
  eng::GameObject& poolObject = CreateObject("Pool");
  auto& pool = poolObject.AddComponent<EnemyGroupPool>();
  pool.bossGroup = &pooled;
  ASSERT_EQ(EnemyGroupPool::instance(world()), &pool);
  for (int fight = 0; fight < 2; ++fight) {
    SCOPED_TRACE("fight " + std::to_string(fight));
    EnemiesGroup* copy = EnemiesGroup::Create(*pool.GetBossGroup(), {0, 1, 0}, eng::Quat::identity);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &pooled);
    // Written to the copy before its first frame. The second fight asks for 35 where the first had
    // 30, and the template must still read 0 after each.
    copy->enemiesData[0].overrideHealth = 30 + fight * 5;  // the boss's health for this pass
    int won = 0;
    copy->groupEliminated.Add([&won] { ++won; });
    Step(3);
    ASSERT_EQ(Count(*copy), 1);
    EXPECT_EQ(copy->enemies[0]->health->maxHealth, 30 + fight * 5);
    KillAll(*copy);
    // Enough for the 3 s finish and the removal of the copy before the next fight begins.
    StepSeconds(3.5f);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(pool.GetBossGroup(), &pooled);
    EXPECT_EQ(pooled.enemiesData[0].overrideHealth, 0);
    EXPECT_TRUE(pooled.enemies.empty());
  }
}

TEST_F(EnemiesGroupTest, AGroupTemplateMakesALiveGroup) {
  EnemiesGroup* g =
      EnemiesGroup::Create(world(), eng::TemplateRef("Gang"), {1, 0, 1}, eng::Quat::identity);
  ASSERT_NE(g, nullptr);
  // The template brings no presets, so they are added between its creation and its first frame.
  g->enemiesData.push_back(Preset());
  g->randomizeSpawnPoint = false;
  Step(2);
  ASSERT_EQ(Count(*g), 1);
  EXPECT_EQ(g->enemies[0]->transform().position(), (eng::Vec3{1, 0, 1}));
  // This template exists but has no group on it: the caller gets null and the log says why.
  EXPECT_EQ(EnemiesGroup::Create(world(), eng::TemplateRef("Grunt"), {}, eng::Quat::identity),
            nullptr);
  EXPECT_TRUE(log().Contains("has no EnemiesGroup"));
}

TEST_F(EnemiesGroupTest, ThePoolHandsOutEachKindsGroupAndTheRevaVozMobForAnUnknownKind) {
  auto& pool = CreateObject("Pool").AddComponent<EnemyGroupPool>();
  std::vector<EnemiesGroup*> groups;
  for (const char* name : {"RevaVoz", "Biker", "Zavoz", "Prisoner"}) {
    groups.push_back(&CreateObject(name).AddComponent<EnemiesGroup>());
  }
  pool.groupRevaVoz = groups[0];
  pool.groupBiker = groups[1];
  pool.groupZavoz = groups[2];
  pool.groupPrisoner = groups[3];
  // Kinds 0 to 3 map to their own groups. The number 7 belongs to none of them and must fall back
  // to the first group, not to null.
  const std::vector<std::pair<int, EnemiesGroup*>> cases = {
      {0, groups[0]}, {1, groups[1]}, {2, groups[2]}, {3, groups[3]}, {7, groups[0]}};
  for (const auto& [kind, want] : cases) {
    EXPECT_EQ(pool.GetEasyGroup(static_cast<GroupType>(kind)), want) << kind;
    EXPECT_EQ(pool.GetMedGroup(static_cast<GroupType>(kind)), want) << kind;
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The developer's test fight: only in a developer run does it clear the zip edges and answer L.
class EnemySpawnerTest : public EnemiesGroupTest {
 protected:
  // The run's mode is set before the spawner's first frame, which is when it acts on it.
  void Place(bool developer) {
    DeveloperRun::Set(world(), developer);
    building = &CreateObject("Building");
    edges = &building->AddComponent<ZipEdges>();
    spawnerObject = &CreateObject("EnemySpawner");
    spawner = &spawnerObject->AddComponent<EnemySpawner>();
    spawner->testGroup = eng::TemplateRef("Gang");
  }
  // Takes two frames, key down in one and up in the next, so that it counts as one press. The hook
  // is then cleared so that later steps do not send the key again.
  void PressL() {
    world().pollEvents = [](eng::World& w) { w.input().KeyDown(eng::Key::L); };
    Step();
    world().pollEvents = [](eng::World& w) { w.input().KeyUp(eng::Key::L); };
    Step();
    world().pollEvents = nullptr;
  }
  // Looks at the scene's root objects alone, so a group placed under another object would not be
  // counted.
  int Groups() {
    int n = 0;
    for (eng::GameObject* root : world().activeScene().roots()) {
      if (root->GetComponent<EnemiesGroup>()) ++n;
    }
    return n;
  }

  eng::GameObject* building = nullptr;
  ZipEdges* edges = nullptr;
  eng::GameObject* spawnerObject = nullptr;
  EnemySpawner* spawner = nullptr;
};

TEST_F(EnemySpawnerTest, APlayersGameKeepsItsZipEdgesAndHasNoTestKey) {
  Place(false);
  // In a player's game the spawner removes itself and leaves the edges alone. References are used
  // because either object may be gone by the time it is checked.
  const eng::Ref<ZipEdges> kept = edges;
  const eng::Ref<EnemySpawner> gone = spawner;
  Step();
  PressL();
  EXPECT_TRUE(kept.Get());
  EXPECT_FALSE(gone.Get());
  EXPECT_EQ(Groups(), 0);
}

TEST_F(EnemySpawnerTest, ADeveloperRunClearsTheZipEdgesAndSpawnsATestGroupOnL) {
  Place(true);
  const eng::Ref<ZipEdges> cleared = edges;
  Step();
  EXPECT_FALSE(cleared.Get());
  EXPECT_TRUE(building->activeSelf()) << "the building itself stays";
  // The groups from the test template have no presets, so they do not finish and go away by
  // themselves, and the counts stay steady.
  PressL();
  EXPECT_EQ(Groups(), 1);
  EXPECT_FALSE(spawner->spawnedGroup.Get()) << "the key's copy is not kept";
  spawner->SpawnTest();
  EXPECT_EQ(Groups(), 2);
  ASSERT_TRUE(spawner->spawnedGroup.Get());
  // Removes the group that SpawnTest remembered. The one from the key is not tracked, so the count
  // falls from 2 to 1 and not to 0.
  spawner->KillTest();
  Step();
  EXPECT_EQ(Groups(), 1);
}

}  // namespace
}  // namespace game
