// The whole road of a fight through the program: the arena's eight thugs close in on the hero,
// the scripted hands punch and sidestep, and the report says how it went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/report_hero.h"
#include "app/run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_setup.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/enemies/enemies_group.h"
#include "game/foundation/loading/boot.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/zip_attack.h"
#include "game/player/damage/health.h"
#include "game/player/damage/hit_info.h"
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
  void TearDown() override { fs::remove_all(dir_); }

  nlohmann::json Fight(const std::string& seconds, bool withScript) {
    std::vector<std::string> args = {"--headless",
                                     "--save-dir",
                                     (dir_ / "save").string(),
                                     "--data-dir",
                                     SF_TEST_DATA_DIR,
                                     "--scene",
                                     "arena",
                                     "--seconds",
                                     seconds,
                                     "--report",
                                     (dir_ / "r.json").string()};
    if (withScript) {
      args.push_back("--script");
      args.push_back(std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/arena_fight.txt");
    }
    EXPECT_EQ(app::Run(args), 0);
    std::ifstream in(dir_ / "r.json");
    return nlohmann::json::parse(in);
  }

  fs::path dir_;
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
  // The beaten group went after its finish, taking its dead with it.
  EXPECT_EQ(fight["enemiesDead"], 0);
  EXPECT_EQ(fight["groups"]["started"], 1);
  EXPECT_EQ(fight["groups"]["eliminated"], 1);
  EXPECT_EQ(fight["groups"]["enemiesSpawned"], 8);
  EXPECT_EQ(fight["groups"]["enemiesDefeated"], 8);
  EXPECT_GE(fight["highestCombo"].get<int>(), 4);  // a full combo list landed on one thug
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
  EXPECT_EQ(fight["groups"]["enemiesSpawned"], 8);
  EXPECT_EQ(fight["groups"]["eliminated"], 0);
}

// The arena stepped in the test, the hands pressing the hero's buttons as the script does. The
// frames of a running fight (chasing thugs, punches winding up, the hero turning to his target)
// allocate nothing; what does allocate are the one-off events: a strike landing or missing (its
// sparks, numbers, web line and sounds, each an object of its own, whose first frame runs its
// start the frame after), a state change playing a new clip.
// The arena scene stepped by the test itself, with the save installed for the run.
class SteppedArena {
 public:
  static constexpr float kFrame = 1.0f / 60;

  explicit SteppedArena(const fs::path& saveDir) : store_(eng::PrefStore::Open(saveDir)) {
    eng::Prefs::Install(world_, store_.get());
    world_.random().Seed(1);
    eng::InstallData(world_, SF_TEST_DATA_DIR);
    world_.Service<eng::PhysicsSystem>().LoadSettings(SF_TEST_DATA_DIR);
    game::BootBeforeFirstScene(world_);
    const auto& scenes = world_.buildScenes();
    const auto arena = std::find(scenes.begin(), scenes.end(), "arena");
    if (arena == scenes.end()) return;
    world_.LoadScene(static_cast<int>(arena - scenes.begin()));
    for (int i = 0; i < 60 && !hero_; ++i) {
      world_.Step(kFrame);
      hero_ = HeroTrack::LiveHero(world_);
    }
  }
  ~SteppedArena() { eng::Prefs::Install(world_, nullptr); }

  eng::World& world() { return world_; }
  game::PlayerManager* hero() const { return hero_; }

 private:
  std::unique_ptr<eng::PrefStore> store_;
  eng::World world_;
  game::PlayerManager* hero_ = nullptr;
};

// A hero beaten in the arena gets the death panel, as in the city, with nothing logged as an
// error; the panel's Restart (the key's control path) stands him up again and play goes on.
TEST_F(ArenaFightTest, ABeatenHeroGetsTheDeathPanelAndRestartPlaysOn) {
  eng::LogCapture log;
  SteppedArena arena(dir_ / "save");
  eng::World& world = arena.world();
  game::PlayerManager* hero = arena.hero();
  ASSERT_NE(hero, nullptr);
  eng::GameObject* shell = world.Find("UIShell");
  eng::Transform* panelNode = shell ? shell->transform().Find("DeadPanel") : nullptr;
  ASSERT_NE(panelNode, nullptr) << "the arena has no death panel where its keys look";
  eng::GameObject* panel = &panelNode->gameObject();
  EXPECT_FALSE(panel->activeInHierarchy());
  ASSERT_TRUE(
      hero->Hit(game::MakeHit(nullptr, &hero->transform(), 100000, game::KnockBackType::Slight)));
  // The death plays in slow motion: its clip takes a good twelve seconds of real time.
  for (int i = 0; i < 60 * 30 && !panel->activeInHierarchy(); ++i) {
    world.Step(SteppedArena::kFrame);
  }
  ASSERT_TRUE(panel->activeInHierarchy())
      << "no death panel half a minute after the death; the run "
      << (world.QuitRequested() ? "ended" : "goes on");
  const game::TimeManager* clock = game::TimeManager::instance(world);
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(clock->pause) << "play goes on behind the panel";
  EXPECT_FALSE(world.QuitRequested()) << "the death ended the run";
  for (const eng::LogLine& line : log.Lines()) {
    EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
  }

  world.input().QueueUiButton("UIShell/DeadPanel/Panel/Restart", true);
  world.Step(SteppedArena::kFrame);
  world.input().QueueUiButton("UIShell/DeadPanel/Panel/Restart", false);
  for (int i = 0; i < 30; ++i) world.Step(SteppedArena::kFrame);
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_FALSE(clock->pause);
  game::PlayerManager* standing = HeroTrack::LiveHero(world);
  ASSERT_NE(standing, nullptr);
  EXPECT_EQ(standing->health->health, standing->health->maxHealth);
}

TEST_F(ArenaFightTest, FightFramesWithoutEventsAllocateNothing) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  eng::LogCapture quiet;
  {
    SteppedArena arena(dir_ / "save");
    eng::World& world = arena.world();
    constexpr float kFrame = SteppedArena::kFrame;
    game::PlayerManager* hero = arena.hero();
    ASSERT_NE(hero, nullptr);
    const game::StateMachineController& fsm = *hero->fsm.Get();
    const game::CombatManager& hub = *hero->GetComponent<game::CombatManager>();
    int allocatingFrames = 0;
    int quietFrames = 0;
    bool appearedLastFrame = false;
    // The thugs come out of their group, below it rather than as objects of their own.
    const eng::Ref<game::EnemiesGroup> group = world.FindFirstOfType<game::EnemiesGroup>();
    const auto objectCount = [&world, &group] {
      const game::EnemiesGroup* g = group.Get();
      return world.activeScene().rootCount() + (g ? static_cast<int>(g->enemies.size()) : 0);
    };
    for (int frame = 0; frame < 60 * 20; ++frame) {
      game::InputManager* hands = game::InputManager::instance(world);
      ASSERT_NE(hands, nullptr);
      if (frame % 15 == 0) hands->AttackPressed();
      if (frame % 15 == 1) hands->AttackReleased();
      if (frame % 75 == 40) hands->DodgePressed();
      if (frame % 75 == 41) hands->DodgeReleased();
      const game::PlayerStateBase* state = fsm.GetCurrentState();
      const int combo = hub.currentCombo;
      const int health = hero->health->health;
      const int objects = objectCount();
      eng::test::StartCountingAllocations();
      world.Step(kFrame);
      const long made = eng::test::StopCountingAllocations();
      const bool appeared = objects != objectCount();  // thugs, sparks, numbers, lines
      const bool event = state != fsm.GetCurrentState() || combo != hub.currentCombo ||
                         health != hero->health->health || appeared || appearedLastFrame;
      appearedLastFrame = appeared;
      // The first eight seconds are left out: the group brings its thugs in one after another, and
      // their first wind-ups grow the hero's list of threats to its most-ever length.
      if (event || frame < 60 * 8) continue;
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

// The thugs' side of the fight once it is warm: they wind up, strike and land on the hero, or
// miss when he dodges, and he hits back, for forty seconds with nobody dying (both sides are
// healed between frames). Every kind of frame of that fight has happened during the first
// thirty seconds (the thugs come out of their group one after another and close in from every
// side, and the crowd round him is at its thickest, with the most sparks and strike sounds at
// once), so the next ten allocate nothing at all, events included, the hero's leaps at a thug
// who stepped out of his reach too: the web line of each leap is the one of the last, lit again.
TEST_F(ArenaFightTest, AWarmFightAllocatesNothingIncludingStrikes) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  eng::LogCapture quiet;
  SteppedArena arena(dir_ / "save");
  eng::World& world = arena.world();
  game::PlayerManager* hero = arena.hero();
  ASSERT_NE(hero, nullptr);
  game::Health& heroHealth = *hero->health.Get();
  // The thugs come out of their group one after another.
  const game::EnemiesGroup* group = world.FindFirstOfType<game::EnemiesGroup>();
  ASSERT_NE(group, nullptr);
  for (int i = 0; i < 180 && !group->allSpawned(); ++i) world.Step(SteppedArena::kFrame);
  std::vector<game::Health*> thugs;
  std::vector<game::Health*> found;
  for (eng::GameObject* root : world.activeScene().roots()) {
    root->GetComponentsInChildren<game::Health>(found);
    for (game::Health* h : found) {
      if (h != &heroHealth) thugs.push_back(h);
    }
  }
  ASSERT_EQ(thugs.size(), 8u);
  long allocations = 0;
  int hitsTaken = 0;
  int hitsGiven = 0;
  int allocatingFrames = 0;
  int leaps = 0;
  bool leapedLastFrame = false;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    game::InputManager* hands = game::InputManager::instance(world);
    ASSERT_NE(hands, nullptr);
    if (frame % 40 == 0) hands->AttackPressed();
    if (frame % 40 == 1) hands->AttackReleased();
    if (frame % 90 == 50) hands->DodgePressed();
    if (frame % 90 == 51) hands->DodgeReleased();
    heroHealth.health = heroHealth.maxHealth;
    for (game::Health* thug : thugs) thug->health = thug->maxHealth;
    const bool counted = frame >= 60 * 30;
    // The capture keeps the room its warm-up lines took, so its own growth is not counted.
    if (counted) quiet.Clear();
    if (counted) eng::test::StartCountingAllocations();
    world.Step(SteppedArena::kFrame);
    const long made = counted ? eng::test::StopCountingAllocations() : 0;
    if (!counted) continue;
    const bool leaping = dynamic_cast<const game::ZipAttack*>(hero->fsm->GetCurrentState());
    if (leaping && !leapedLastFrame) ++leaps;
    leapedLastFrame = leaping;
    allocations += made;
    if (made > 0) ++allocatingFrames;
    if (heroHealth.health < heroHealth.maxHealth) ++hitsTaken;
    for (game::Health* thug : thugs) hitsGiven += thug->health < thug->maxHealth ? 1 : 0;
  }
  // The thugs pace their strikes (a wind-up, a strike, a step aside and a cool-down each) and
  // miss whenever he dodges in time, so a few land in ten seconds.
  EXPECT_GT(hitsTaken, 1) << "the thugs must land strikes in the counted frames";
  EXPECT_GT(hitsGiven, 2) << "the hero must land punches in the counted frames";
  EXPECT_GT(leaps, 0) << "the hero must leap at a thug in the counted frames";
  // What still allocates is a punch that catches more thugs at once than any before it: the
  // lists of what it caught grow to that new most-ever count, once; eight thugs make that
  // happen a few times at most.
  EXPECT_LE(allocatingFrames, 3) << allocations << " allocations in " << allocatingFrames
                                 << " frames";
}

// The report's word on the hero follows his health: a hero on the ground with none is not alive.
TEST_F(ArenaFightTest, TheReportCallsAHeroWithNoHealthLeftDead) {
  eng::LogCapture quiet;
  {
    SteppedArena arena(dir_ / "save");
    game::PlayerManager* hero = arena.hero();
    ASSERT_NE(hero, nullptr);
    HeroTrack track;
    nlohmann::json out;
    ASSERT_TRUE(track.Describe(arena.world(), out));
    EXPECT_TRUE(out["alive"].get<bool>());
    hero->health->health = 0;
    ASSERT_TRUE(track.Describe(arena.world(), out));
    EXPECT_FALSE(out["alive"].get<bool>()) << out.dump();
    EXPECT_EQ(out["health"], 0);
  }
}

}  // namespace
}  // namespace app
