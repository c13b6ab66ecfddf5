// The whole road of a fight through the program: the arena's eight thugs close in on the hero,
// the scripted hands punch and sidestep, and the report says how it went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/report_hero.h"
#include "app/run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_setup.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/loading/boot.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/damage/health.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"
#include "tests/support/alloc_counter.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class ArenaFightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-arena-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    eng::Prefs::Install(nullptr);
    store_.reset();
    fs::remove_all(dir_);
  }

  nlohmann::json Fight(const std::string& seconds, bool withScript) {
    std::vector<std::string> args = {"--headless", "--save-dir", (dir_ / "save").string(),
                                     "--data-dir", SF_TEST_DATA_DIR, "--scene", "arena",
                                     "--seconds", seconds, "--report", (dir_ / "r.json").string()};
    if (withScript) {
      args.push_back("--script");
      args.push_back(std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/arena_fight.txt");
    }
    EXPECT_EQ(app::Run(args), 0);
    std::ifstream in(dir_ / "r.json");
    return nlohmann::json::parse(in);
  }

  // The save the stepped worlds below read and write; put away at the end of the test.
  void InstallSave() {
    store_ = eng::PrefStore::Open(dir_ / "save");
    ASSERT_TRUE(store_);
    eng::Prefs::Install(store_.get());
  }

  // The arena loaded into world, stepped until its hero exists; null if he never came.
  static game::PlayerManager* BootArena(eng::World& world) {
    world.random().Seed(1);
    eng::InstallData(world, SF_TEST_DATA_DIR);
    world.Service<eng::PhysicsSystem>().LoadSettings(SF_TEST_DATA_DIR);
    game::BootBeforeFirstScene();
    const auto& scenes = world.buildScenes();
    const auto arena = std::find(scenes.begin(), scenes.end(), "arena");
    if (arena == scenes.end()) return nullptr;
    world.LoadScene(static_cast<int>(arena - scenes.begin()));
    game::PlayerManager* hero = nullptr;
    for (int i = 0; i < 60 && !hero; ++i) {
      world.Step(kFrame);
      hero = HeroTrack::LiveHero();
    }
    return hero;
  }

  static constexpr float kFrame = 1.0f / 60;
  fs::path dir_;
  std::unique_ptr<eng::PrefStore> store_;
};

TEST_F(ArenaFightTest, TheScriptedHeroBeatsTheWholeGroup) {
  eng::LogCapture quiet;
  const nlohmann::json r = Fight("45", true);
  EXPECT_EQ(r["activeScene"], "arena");
  EXPECT_EQ(r["errors"], 0);
  ASSERT_TRUE(r.contains("combat")) << r.dump();
  const nlohmann::json& fight = r["combat"];
  SCOPED_TRACE(fight.dump());
  EXPECT_EQ(fight["enemiesAlive"], 0);
  EXPECT_EQ(fight["enemiesDead"], 8);
  EXPECT_GE(fight["highestCombo"].get<int>(), 4);   // a full combo list landed on one thug
  // Sixty points each and a punch does about 36, but one landed step counts once however many
  // thugs it strikes: at least one per thug.
  EXPECT_GE(fight["hitsDealt"].get<int>(), 8);
  EXPECT_GT(fight["peakFocus"].get<double>(), 10);  // combo hits fill the meter
  EXPECT_FLOAT_EQ(fight["timeScale"].get<float>(), 1) << "no slow motion outlives its strike";
  ASSERT_TRUE(r.contains("player"));
  EXPECT_TRUE(r["player"]["alive"].get<bool>());
  EXPECT_GT(r["player"]["health"].get<int>(), 0);
  // Walls keep the fight in the arena: he never falls off its floor.
  for (const auto& sample : r["player"]["path"]) {
    EXPECT_GT(sample["position"][1].get<double>(), -1.0) << sample.dump();
  }
}

// Left alone, the thugs come to him and strike; nobody dies of a fight he never fought.
TEST_F(ArenaFightTest, UntouchedThugsCloseInAndStrike) {
  eng::LogCapture quiet;
  const nlohmann::json r = Fight("12", false);
  ASSERT_TRUE(r.contains("combat")) << r.dump();
  const nlohmann::json& fight = r["combat"];
  SCOPED_TRACE(fight.dump());
  EXPECT_GT(fight["hitsTaken"].get<int>(), 2);
  EXPECT_EQ(fight["enemiesAlive"], 8);
  EXPECT_EQ(fight["enemiesDead"], 0);
}

// The arena stepped in the test, the hands pressing the hero's buttons as the script does. The
// frames of a running fight (chasing thugs, punches winding up, the hero turning to his target)
// allocate nothing; what does allocate are the one-off events: a strike landing or missing (its
// sparks, numbers, web line and sounds, each an object of its own, whose first frame runs its
// start the frame after), a state change playing a new clip.
TEST_F(ArenaFightTest, FightFramesWithoutEventsAllocateNothing) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  eng::LogCapture quiet;
  InstallSave();
  {
    eng::World world;
    game::PlayerManager* hero = BootArena(world);
    ASSERT_NE(hero, nullptr);
    const game::StateMachineController& fsm = *hero->fsm.Get();
    const game::CombatManager& hub = *hero->GetComponent<game::CombatManager>();
    int allocatingFrames = 0;
    int quietFrames = 0;
    bool appearedLastFrame = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
      game::InputManager* hands = game::InputManager::instance();
      ASSERT_NE(hands, nullptr);
      if (frame % 15 == 0) hands->AttackPressed();
      if (frame % 15 == 1) hands->AttackReleased();
      if (frame % 75 == 40) hands->DodgePressed();
      if (frame % 75 == 41) hands->DodgeReleased();
      const game::PlayerStateBase* state = fsm.GetCurrentState();
      const int combo = hub.currentCombo;
      const int health = hero->health->health;
      const int objects = world.activeScene().rootCount();
      eng::test::StartCountingAllocations();
      world.Step(kFrame);
      const long made = eng::test::StopCountingAllocations();
      const bool appeared = objects != world.activeScene().rootCount();  // sparks, numbers, lines
      const bool event = state != fsm.GetCurrentState() || combo != hub.currentCombo ||
                         health != hero->health->health || appeared || appearedLastFrame;
      appearedLastFrame = appeared;
      if (event || frame < 60) continue;
      ++quietFrames;
      if (made > 0) ++allocatingFrames;
    }
    EXPECT_GT(quietFrames, 600);
    // What still allocates is the physics keeping its contact lists: a new most-ever count of
    // touching bodies grows them (on two steps running, as its two lists trade places). That
    // happens a handful of times in a fight and never again once the crowd has been that thick;
    // a frame-by-frame cost would show on most quiet frames.
    EXPECT_LE(allocatingFrames * 200, quietFrames) << allocatingFrames << " of " << quietFrames;
  }
}

// The report's word on the hero follows his health: a hero on the ground with none is not alive.
TEST_F(ArenaFightTest, TheReportCallsAHeroWithNoHealthLeftDead) {
  eng::LogCapture quiet;
  InstallSave();
  {
    eng::World world;
    game::PlayerManager* hero = BootArena(world);
    ASSERT_NE(hero, nullptr);
    HeroTrack track;
    nlohmann::json out;
    ASSERT_TRUE(track.Describe(out));
    EXPECT_TRUE(out["alive"].get<bool>());
    hero->health->health = 0;
    ASSERT_TRUE(track.Describe(out));
    EXPECT_FALSE(out["alive"].get<bool>()) << out.dump();
    EXPECT_EQ(out["health"], 0);
  }
}

}  // namespace
}  // namespace app
