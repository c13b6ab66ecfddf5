// The three boss yards through the program: each boss closes in and fights the hero with its own
// pattern while its bar shows, and a scripted fight ends with one of them dead, never stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/report_hero.h"
#include "app/run.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/data_setup.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_test_driver.h"
#include "game/enemies/bosses/boss_base.h"
#include "game/enemies/bosses/boss_mission_ui.h"
#include "game/enemies/bosses/health_bar.h"
#include "game/enemies/enemy_base_so.h"
#include "game/foundation/loading/boot.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_manager.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A boss yard stepped by the test itself, with the save installed for the run.
class SteppedYard {
 public:
  static constexpr float kFrame = 1.0f / 60;

  SteppedYard(const fs::path& saveDir, const std::string& scene)
      : store_(eng::PrefStore::Open(saveDir)) {
    eng::Prefs::Install(world_, store_.get());
    world_.random().Seed(1);
    eng::InstallData(world_, SF_TEST_DATA_DIR);
    world_.Service<eng::PhysicsSystem>().LoadSettings(SF_TEST_DATA_DIR);
    game::BootBeforeFirstScene(world_);
    const auto& scenes = world_.buildScenes();
    const auto it = std::find(scenes.begin(), scenes.end(), scene);
    if (it == scenes.end()) return;
    world_.LoadScene(static_cast<int>(it - scenes.begin()));
    // The hero lands from his leap and the yard's group makes its boss.
    for (int i = 0; i < 120 && !(hero_ && boss_); ++i) {
      world_.Step(kFrame);
      hero_ = HeroTrack::LiveHero(world_);
      std::vector<game::BossBase*> found;
      for (eng::GameObject* root : world_.activeScene().roots()) {
        root->GetComponentsInChildren<game::BossBase>(found);
        if (!found.empty()) boss_ = found.front();
      }
    }
  }
  ~SteppedYard() { eng::Prefs::Install(world_, nullptr); }

  eng::World& world() { return world_; }
  game::PlayerManager* hero() const { return hero_; }
  game::BossBase* boss() const { return boss_.Get(); }

 private:
  std::unique_ptr<eng::PrefStore> store_;
  eng::World world_;
  game::PlayerManager* hero_ = nullptr;
  eng::Ref<game::BossBase> boss_;
};

class BossFightTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-boss-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Left alone, the boss comes to the hero and strikes him while its bar shows, once.
TEST_P(BossFightTest, TheBossClosesInAndStrikesWithItsBarShowing) {
  eng::LogCapture quiet;
  SteppedYard yard(dir_ / "save", GetParam());
  ASSERT_NE(yard.hero(), nullptr);
  game::BossBase* boss = yard.boss();
  ASSERT_NE(boss, nullptr);
  const int start = yard.hero()->health->health;
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 15; ++frame) {
    yard.world().Step(SteppedYard::kFrame);
    const eng::Vec3 gap = boss->transform().position() - yard.hero()->transform().position();
    closest = std::min(closest, eng::Vec3{gap.x, 0, gap.z}.Magnitude());
  }
  EXPECT_LT(closest, 4) << "it came to him";
  EXPECT_LT(yard.hero()->health->health, start) << "and struck him";
  EXPECT_TRUE(boss->healthRegistered);
  game::BossMissionUI* bars = game::BossMissionUI::Scene(yard.world());
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->CountOf(*boss->health.Get()), 1);
  // A yard is a boss fight's first pass: difficulty 0, and a boss of level 1 over it.
  EXPECT_EQ(boss->level, 1);
  ASSERT_FALSE(bars->bossHealthList.empty());
  const game::HealthBar* bar = bars->bossHealthList.back().Get();
  ASSERT_TRUE(bar && bar->unitName);
  EXPECT_EQ(bar->unitName->text(), boss->bossName + " lv. 1");
}

// The scripted hands punch and sidestep until one of the two is down; the report says who.
TEST_P(BossFightTest, AScriptedFightEndsWithOneOfThemDown) {
  eng::LogCapture quiet;
  const fs::path report = dir_ / "r.json";
  const std::vector<std::string> args = {
      "--headless",
      "--save-dir",
      (dir_ / "save").string(),
      "--data-dir",
      SF_TEST_DATA_DIR,
      "--scene",
      GetParam(),
      "--seconds",
      "240",
      "--report",
      report.string(),
      "--script",
      std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/boss_fight.txt"};
  ASSERT_EQ(app::Run(args), 0);
  std::ifstream in(report);
  const nlohmann::json r = nlohmann::json::parse(in);
  EXPECT_EQ(r["errors"], 0);
  ASSERT_TRUE(r.contains("combat")) << r.dump();
  ASSERT_TRUE(r.contains("player")) << r.dump();
  const nlohmann::json& fight = r["combat"];
  ASSERT_EQ(fight["groups"]["enemiesSpawned"], 1) << fight.dump();
  const bool bossDown = fight["groups"]["enemiesDefeated"] == 1;
  const bool heroDown = !r["player"]["alive"].get<bool>();
  std::printf("%s: %s\n", GetParam(),
              bossDown   ? "the boss is dead"
              : heroDown ? "the hero is dead"
                         : "both stand");
  EXPECT_TRUE(bossDown || heroDown) << fight.dump() << " hero " << r["player"]["health"];
}

// A hero who only punches knocks the boss about its yard: the knock-backs end at the yard's
// walls, so the boss stays in the fight and takes a good share of its health in punches, and,
// too heavy to be kept reeling, fights back with its own strikes between his combos.
TEST_P(BossFightTest, AnAttackOnlyHeroWearsTheBossDownInsideItsYard) {
  eng::LogCapture quiet;
  SteppedYard yard(dir_ / "save", GetParam());
  ASSERT_NE(yard.hero(), nullptr);
  ASSERT_NE(yard.boss(), nullptr);
  const eng::Ref<game::BossBase> boss = yard.boss();
  const eng::Ref<game::Health> life = boss->health;
  const game::Health& hero = *yard.hero()->health.Get();
  yard.world().Step(SteppedYard::kFrame);  // the boss starts: its level sets its health
  const int full = life->maxHealth;
  const auto down = [&life] { return !life || life->IsDead(); };
  constexpr float kInsideWalls = 30;
  constexpr int kPunchFrames = 15;
  constexpr int kMaxFrames = 60 * 60;
  eng::UiTestDriver hands(yard.world(), [&] { yard.world().Step(SteppedYard::kFrame); });
  float farthest = 0;
  int frame = 0;
  while (frame < kMaxFrames && !down() && !hero.IsDead()) {
    frame += 2;
    ASSERT_TRUE(hands.Click("HUD/Attack"));
    for (int i = 2; i < kPunchFrames; ++i, ++frame) yard.world().Step(SteppedYard::kFrame);
    if (const game::BossBase* b = boss.Get()) {
      const eng::Vec3 at = b->transform().position();
      farthest = std::max({farthest, std::abs(at.x), std::abs(at.z)});
    }
  }
  const int left = down() ? 0 : life->health;
  std::printf("%s: %d of %d health left after %d s, the hero at %d\n", GetParam(), left, full,
              frame / 60, hero.health);
  EXPECT_LE(left, full * 2 / 3);
  EXPECT_LT(farthest, kInsideWalls);
  EXPECT_LT(hero.health, hero.maxHealth * 3 / 4) << "the boss fought back";
}

// A thug of another gang stands behind a grabbing boss in its yard and the two turn on each other:
// the boss's own fight takes hold of him, holds him before it, beats him during the hold and lets
// him go; only the heavy boss throws him away at the end.
struct HeldCase {
  const char* yard;
  const char* flag;
  float holdDistance;
  bool thrown;
};

class HeldThugTest : public ::testing::TestWithParam<HeldCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-held-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(HeldThugTest, TheBossHoldsBeatsAndReleasesAThug) {
  const HeldCase& c = GetParam();
  eng::LogCapture quiet;
  SteppedYard yard(dir_ / "save", c.yard);
  ASSERT_NE(yard.boss(), nullptr);
  const eng::Ref<game::BossBase> boss = yard.boss();
  auto* spawn = eng::Assets::Load<game::EnemyBaseSO>(yard.world(), "ThugSpawnData");
  ASSERT_NE(spawn, nullptr);
  // Behind the boss, away from the hero, who stands idle at the yard's middle.
  const eng::Vec3 at = boss->transform().position() - boss->transform().forward() * 3;
  auto* made =
      dynamic_cast<game::EnemyBase*>(spawn->CreateObject(yard.world(), at, eng::Quat::identity));
  ASSERT_NE(made, nullptr);
  const eng::Ref<game::EnemyBase> thug = made;
  thug->groupID = 2;
  thug->overrideHealth = 5000;  // he must outlast the boss's other strikes
  yard.world().Step(SteppedYard::kFrame);
  thug->SetTarget(boss.Get());
  boss->SetTarget(thug.Get());
  eng::bt::Blackboard& board = thug->GetComponent<eng::bt::BehaviourTreeOwner>()->blackboard();

  enum class Phase { Waiting, Held, Released } phase = Phase::Waiting;
  int heldFrames = 0;
  int healthAtGrab = 0;
  int healthAtRelease = 0;
  float worstPlacement = 0;
  for (int frame = 0; frame < 60 * 60 && phase != Phase::Released && thug; ++frame) {
    yard.world().Step(SteppedYard::kFrame);
    if (!thug || !boss) break;
    const bool held = board.GetBool(c.flag);
    if (phase == Phase::Waiting && held) {
      phase = Phase::Held;
      healthAtGrab = thug->health->health;
    } else if (phase == Phase::Held && held) {
      ++heldFrames;
      EXPECT_FALSE(thug->GetComponent<eng::PathAgent>()->canMove()) << "the boss carries him";
      if (heldFrames > 40) {  // placed in front of the boss after half a second
        const eng::Transform& b = boss->transform();
        const eng::Vec3 hold = b.position() + b.forward() * c.holdDistance;
        eng::Vec3 off = thug->transform().position() - hold;
        off.y = 0;
        worstPlacement = std::max(worstPlacement, off.Magnitude());
      }
    } else if (phase == Phase::Held && !held) {
      phase = Phase::Released;
      healthAtRelease = thug->health->health;
    }
  }
  ASSERT_EQ(phase, Phase::Released) << "held " << heldFrames << " frames";
  EXPECT_GT(heldFrames, 60) << "the hold lasts its clip";
  EXPECT_LT(worstPlacement, 0.6f);
  EXPECT_LT(healthAtRelease, healthAtGrab) << "the combo's hits land on the held thug";
  EXPECT_TRUE(thug->GetComponent<eng::PathAgent>()->canMove());
  const game::HitInfoPtr last = board.GetRecord<game::HitInfo>("hitInfo");
  ASSERT_TRUE(last);
  const bool thrown = last->knockBackType == game::KnockBackType::Strong && last->damage == 0 &&
                      last->source.Get() == &boss->transform();
  EXPECT_EQ(thrown, c.thrown);
}

INSTANTIATE_TEST_SUITE_P(Yards, HeldThugTest,
                         ::testing::Values(HeldCase{"zedavodi", "zedavOdiGrabbed", 3.2f, false},
                                           HeldCase{"zavoz", "zavozGrabbed", 4, true}));

INSTANTIATE_TEST_SUITE_P(Yards, BossFightTest, ::testing::Values("zedavodi", "zavoz", "revavoz"));

}  // namespace
}  // namespace app
