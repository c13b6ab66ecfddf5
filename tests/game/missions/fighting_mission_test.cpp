// The fight missions under the scheduler: the street fight that waits for the hero, runs against
// its clock and rates the time it took; the fight in waves; and an abandoned fight, which must
// take everything it put into the city with it.
#include "game/missions/fighting_mission.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/data/templates.h"
#include "engine/fx/particle_system.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/off_screen_target.h"
#include "engine/ui/text.h"
#include "game/enemies/enemies_group.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/enemy_base_so.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/fighting_mission_with_phase.h"
#include "game/missions/mission_manager.h"
#include "game/player/damage/health.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

// Runs the street fight and the fight in waves under a MissionManager, in a scene put together by
// hand. SetUp writes the enemy and group templates to a temporary data directory and wires the
// clock, black panel and hero into the scene references. A test then fills in a mission made by
// Template, and Launch gives it to the manager and steps once. After that the test moves the hero,
// steps time and drains enemy health, and reads the live mission, the spawned group and the
// results collected from missionComplete.
constexpr const char* kGrunt = R"({
  "id": "root",
  "components": [
    { "type": "Game.Health" },
    { "type": "Game.EnemyBase", "fields": { "health": { "component": "root" } } }
  ]
})";

// No delay and no random spawn point, so the timings in the tests do not depend on chance.
constexpr const char* kGang = R"({
  "components": [ { "type": "Game.EnemiesGroup",
                    "fields": { "delayTime": 0, "randomizeSpawnPoint": false } } ]
})";

class FightingMissionTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Layers::Set(world(), 9, "Enemy");
    eng::Layers::Set(world(), 10, "NoPhysicInteractions");
    dir.Write("templates/Grunt.json", kGrunt);
    dir.Write("templates/Gang.json", kGang);
    eng::Templates::SetDataDir(world(), dir.path());
    // Wiped so that nothing saved earlier can carry over into this test.
    eng::Prefs::DeleteAll(world());
    grunt.objectPrefab = eng::TemplateRef("Grunt");
    grunt.objectName = "Grunt";
    grunt.layer = DamagebleLayers::Enemy;
    grunt.baseHealth = 50;

    eng::GameObject& scene = CreateObject("Scene");
    time = &scene.AddComponent<TimeManager>();
    input = &scene.AddComponent<InputManager>();
    refs = &scene.AddComponent<SceneReferences>();
    ui = &scene.AddComponent<SceneUIManager>();
    clock = &CreateObject("Clock");
    clockText = &clock->AddComponent<eng::Text>();
    ui->clockBar = clock;
    ui->clockText = clockText;
    black = &CreateObject("BlackPanel").AddComponent<eng::CanvasGroup>();
    // Starts transparent, so an alpha of 1 later on is the fight's own doing.
    black->SetAlpha(0);
    ui->blackPanel = black;
    refs->sceneUIManager = ui;

    hero = &CreateObject("Hero");
    hero->AddComponent<Health>();
    PlayerManager& player = hero->AddComponent<PlayerManager>();
    eng::GameObject& spawnerObject = CreateObject("Spawner");
    spawnerObject.SetActive(false);  // the hero is made here, not spawned
    PlayerSpawner& spawner = spawnerObject.AddComponent<PlayerSpawner>();
    spawner.player = &player;
    refs->playerSpawner = &spawner;
    // Out of reach of both kinds of mission: the street fight is started from 4.9 m and the waves
    // become active at 99 m.
    HeroAt(200);

    templates = &CreateObject("Templates");
    // Mission templates are created under this inactive parent, so they do not run in the scene
    // themselves.
    templates->SetActive(false);
  }
  void TearDown() override { WorldFixture::TearDown(); }

  void HeroAt(float metresEast) { hero->transform().SetPosition({metresEast, 0, 0}); }

  // The preset points at the fixture's own grunt, so a change to that object reaches every preset
  // made from it.
  EnemyPreset Preset() {
    EnemyPreset p;
    p.enemyData = &grunt;
    p.groupID = 2;
    return p;
  }

  // A mission template with its marker: the indicator target and the particles as children.
  template <class T>
  T& Template(const char* name) {
    eng::GameObject& object = CreateObject(name, templates);
    T& mission = object.AddComponent<T>();
    mission.enemiesGroupPrefab = eng::TemplateRef("Gang");
    // Each limit that the time stays below earns a star: 70.6 s is below 90 and 120 but not 60,
    // which makes 2.
    mission.conditions.value_1 = 60;
    mission.conditions.value_2 = 90;
    mission.conditions.value_3 = 120;
    eng::GameObject& marker = CreateObject("Marker", &object);
    marker.AddComponent<eng::OffScreenTarget>();
    marker.AddComponent<eng::ParticleSystem>();
    return mission;
  }

  MissionManager& Launch(Mission& story) {
    eng::GameObject& object = CreateObject("MissionManager");
    // Kept inactive until the story and the result listener are in place. SwitchOn then starts the
    // manager, so no result can be raised before anyone listens.
    object.SetActive(false);
    MissionManager& m = object.AddComponent<MissionManager>();
    m.mainMissions = {&story};
    m.missionComplete.Add([this](const MissionResult& r) { results.push_back(r); });
    refs->missionManager = &m;
    m.SwitchOn();
    Step();
    return m;
  }

  template <class T>
  T* Live(MissionManager& m) {
    // Null when the mission has ended or is of another type, so a test that is not sure of either
    // has to check before using it.
    return MissionManager::Live(m.mainMission) ? dynamic_cast<T*>(m.mainMission.Get()) : nullptr;
  }
  EnemiesGroup* Group() { return world().FindFirstOfType<EnemiesGroup>(true); }
  // The live group's enemies so far.
  int Enemies() {
    int live = 0;
    if (const EnemiesGroup* g = Group()) {
      // A reference whose enemy is gone gives null and is not counted.
      for (const eng::Ref<EnemyBase>& e : g->enemies) live += e.Get() ? 1 : 0;
    }
    return live;
  }
  bool AnyEnemyLeft() { return world().FindFirstOfType<EnemyBase>(true) != nullptr; }
  static void KillAll(EnemiesGroup& g) {
    for (const eng::Ref<EnemyBase>& e : g.enemies) {
      // Far more than the grunt's base health of 50, so one hit is enough.
      if (EnemyBase* enemy = e.Get()) enemy->health->ReduceHealth(1000);
    }
  }
  // Kills the live group and waits through its slow-motion finish.
  void WinTheFight() {
    // A failed assertion leaves only this helper, and the calling test carries on.
    ASSERT_NE(Group(), nullptr);
    KillAll(*Group());
    // Long enough to outlast the group's slow-motion finish, so the end of the fight has been
    // reported when this returns.
    StepSeconds(3.2f);
  }
  std::size_t Targets() {
    const auto* list = world().FindService<eng::OffScreenTargets>();
    std::size_t enabled = 0;
    // Without the service the loop runs over an empty list and the count is 0. An entry counts
    // when its target still exists.
    for (const auto& t : list ? list->targets() : std::vector<eng::Ref<eng::OffScreenTarget>>{}) {
      if (t.Get()) ++enabled;
    }
    return enabled;
  }

  eng::test::TempDataDir dir;
  EnemyBaseSO grunt;
  TimeManager* time = nullptr;
  InputManager* input = nullptr;
  SceneReferences* refs = nullptr;
  SceneUIManager* ui = nullptr;
  eng::GameObject* clock = nullptr;
  eng::Text* clockText = nullptr;
  eng::CanvasGroup* black = nullptr;
  eng::GameObject* hero = nullptr;
  eng::GameObject* templates = nullptr;
  std::vector<MissionResult> results;
};

TEST_F(FightingMissionTest, TheFightWaitsForTheHeroThenRatesItsTime) {
  FightingMission& story = Template<FightingMission>("Fight");
  story.maxTime = 120;
  story.enemiesData = {Preset(), Preset()};
  MissionManager& m = Launch(story);
  StepSeconds(1);
  EXPECT_EQ(Group(), nullptr) << "nothing is spawned before the hero comes";
  EXPECT_FALSE(Live<FightingMission>(m)->started);

  HeroAt(4.9f);
  Step(2);
  FightingMission* live = Live<FightingMission>(m);
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(live->started);
  EXPECT_TRUE(live->isMissionActive);
  ASSERT_NE(Group(), nullptr);
  EXPECT_EQ(Group()->difficultyScale, 1);  // the level number
  EXPECT_TRUE(clock->activeSelf());
  EXPECT_EQ(clockText->text(), "02:00");
  StepSeconds(0.3f);
  EXPECT_EQ(black->alpha(), 1) << "the fight opens behind a black screen";
  StepSeconds(0.6f);
  EXPECT_EQ(black->alpha(), 0);
  StepSeconds(69.1f);
  // The waits of 0.3, 0.6 and 69.1 s add up to 70, which leaves 50 of the 120 s on the clock.
  EXPECT_EQ(clockText->text(), "00:50");
  WinTheFight();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].stars, 2);  // 70.6 s: below 90 and 120, not 60
  EXPECT_FALSE(clock->activeSelf());
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
}

TEST_F(FightingMissionTest, RunningOutOfTimeFailsWithThePanelAndLeavesTheGroupAlone) {
  FightingMission& story = Template<FightingMission>("Fight");
  story.maxTime = 10;
  story.enemiesData = {Preset()};
  MissionManager& m = Launch(story);
  HeroAt(0);
  Step(2);
  // Just past the 10 s limit, with the gang still alive.
  StepSeconds(10.1f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_EQ(results[0].stars, 0);
  Step();
  EXPECT_EQ(m.mainMission.Get(), nullptr);
  ASSERT_NE(Group(), nullptr);  // the gang stays in the city
  WinTheFight();                // and its end reaches no mission
  // Still the one failure: winning against the leftover gang adds no second result.
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(FightingMissionTest, AnAbandonedFightTakesEverythingWithIt) {
  FightingMission& story = Template<FightingMission>("Fight");
  story.enemiesData = {Preset(), Preset()};
  MissionManager& m = Launch(story);
  EXPECT_EQ(Targets(), 1u) << "the marker shows the way";
  HeroAt(0);
  Step(2);
  ASSERT_NE(Group(), nullptr);
  // Gives both enemies time to come out before they are counted.
  StepSeconds(1);
  EXPECT_EQ(Enemies(), 2);
  KillAll(*Group());
  Step();  // the group's finish: slow motion, hands tied
  // These two assertions make sure the finish is really under way. Otherwise the later checks that
  // input and time scale are restored would pass without proving anything.
  ASSERT_TRUE(input->disableInput);
  ASSERT_NE(time->expectedTimeScale, 1);

  m.ClearMission();
  // One step after the clearing, before checking that the group and its enemies are gone.
  Step();
  EXPECT_EQ(Group(), nullptr);
  EXPECT_FALSE(AnyEnemyLeft());
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(time->expectedTimeScale, 1);
  EXPECT_FALSE(clock->activeSelf());
  EXPECT_EQ(Targets(), 0u);
  EXPECT_EQ(m.mainMission.Get(), nullptr);
  // Longer than the 3.2 s that a finish is given elsewhere, so a completion still pending would
  // show up here.
  StepSeconds(5);
  EXPECT_TRUE(results.empty()) << "an abandoned fight is not rated";
}

TEST_F(FightingMissionTest, WavesComeInTurnAndStarsCountFromTheStart) {
  FightingMissionWithPhase& story = Template<FightingMissionWithPhase>("Waves");
  story.phases.resize(3);
  // One enemy per wave, so each win ends exactly one phase.
  for (EnemiesPhase& phase : story.phases) phase.phaseData = {Preset()};
  MissionManager& m = Launch(story);
  {
    SCOPED_TRACE("far away: inactive, the first wave already out");
    StepSeconds(1.1f);
    FightingMissionWithPhase* live = Live<FightingMissionWithPhase>(m);
    ASSERT_NE(live, nullptr);
    EXPECT_FALSE(live->isMissionActive);
    EXPECT_EQ(Enemies(), 1);
    EXPECT_EQ(Targets(), 1u);
  }
  HeroAt(99);
  // With the 1.1 s before it this brings the mission to 59.1 s while the first wave is still
  // alive. The three wins then carry it past 60 s, which costs the third star.
  StepSeconds(58);
  EXPECT_TRUE(Live<FightingMissionWithPhase>(m)->isMissionActive);
  EXPECT_EQ(Targets(), 0u);
  for (int wave = 0; wave < 3; ++wave) {
    SCOPED_TRACE(wave);
    // Phases count from 0, and the number is read before the kill because winning moves the
    // mission on.
    EXPECT_EQ(Live<FightingMissionWithPhase>(m)->currentPhase, wave);
    WinTheFight();
    StepSeconds(1.1f);  // the next wave's delay
  }
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].stars, 2);  // about 63 s from the start: not below 60
}

}  // namespace
}  // namespace game::test
