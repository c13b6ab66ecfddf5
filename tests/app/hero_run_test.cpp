#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/run.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Runs the real game headless with a save that has seen the intro, so the hero starts near the
// first mission, and reads what the report says he did.
class HeroRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-hero-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void SeedSave(int firstTime) {
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir_ / "save");
    ASSERT_TRUE(store);
    store->SetInt("FirstTime", firstTime);
    store->SetInt("LOGIN7DAY_COUNT", 7);  // past the seven-day login: no popup holds the city
    ASSERT_TRUE(store->Save());
  }
  nlohmann::json Run(const std::string& seconds, bool withScript) {
    return Run(seconds, withScript ? kWalkZipScript : std::string());
  }
  nlohmann::json Run(const std::string& seconds, const std::string& script) {
    std::vector<std::string> args = {"--headless", "--save-dir",     (dir_ / "save").string(),
                                     "--data-dir", SF_TEST_DATA_DIR, "--seconds",
                                     seconds,      "--report",       (dir_ / "r.json").string()};
    if (!script.empty()) {
      args.push_back("--script");
      args.push_back(script);
    }
    EXPECT_EQ(app::Run(args), 0);
    std::ifstream in(dir_ / "r.json");
    return nlohmann::json::parse(in);
  }
  // The walk-and-zip script without its touches on the look area.
  std::string WalkZipScriptWithoutTheDrag() {
    std::ifstream in(kWalkZipScript);
    std::ofstream out(dir_ / "no_drag.txt");
    for (std::string line; std::getline(in, line);) {
      if (line.find(" touch ") == std::string::npos) out << line << '\n';
    }
    return (dir_ / "no_drag.txt").string();
  }

  const std::string kWalkZipScript =
      std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/hero_walk_zip.txt";
  fs::path dir_;
};

double Distance(const nlohmann::json& a, const nlohmann::json& b) {
  const double dx = a[0].get<double>() - b[0].get<double>();
  const double dz = a[2].get<double>() - b[2].get<double>();
  return std::sqrt(dx * dx + dz * dz);
}

// The error-level lines the game itself writes as part of its normal run; any other error line
// is a fault.
bool IsGameOwnErrorLine(const std::string& text) {
  for (const char* own : {"Show banner : False", "1111"}) {
    if (text == own) return true;
  }
  return false;
}

std::vector<std::string> UnexpectedErrors(const eng::LogCapture& log) {
  std::vector<std::string> out;
  for (const eng::LogLine& line : log.Lines()) {
    if (line.level == eng::LogLevel::Error && !IsGameOwnErrorLine(line.text)) {
      out.push_back(line.text);
    }
  }
  return out;
}

double Height(const nlohmann::json& p) { return p[1].get<double>(); }

// The unit way (x, z) the hero went from the report's first position at or after `from` to the
// first at or after `to`.
nlohmann::json Way(const nlohmann::json& path, double from, double to) {
  auto at = [&](double t) -> const nlohmann::json& {
    std::size_t i = 0;
    while (i + 1 < path.size() && path[i]["t"].get<double>() < t) ++i;
    return path[i]["position"];
  };
  const double dx = at(to)[0].get<double>() - at(from)[0].get<double>();
  const double dz = at(to)[2].get<double>() - at(from)[2].get<double>();
  const double length = std::sqrt(dx * dx + dz * dz);
  if (length < 1e-6) return nlohmann::json::array({0.0, 0.0});
  return nlohmann::json::array({dx / length, dz / length});
}

double Dot(const nlohmann::json& a, const nlohmann::json& b) {
  return a[0].get<double>() * b[0].get<double>() + a[1].get<double>() * b[1].get<double>();
}

// The sine of the turn from a to b, positive when b lies to the left of a as the hero sees it
// (y up, +z ahead, +x to the right).
double LeftOf(const nlohmann::json& a, const nlohmann::json& b) {
  return a[0].get<double>() * b[1].get<double>() - a[1].get<double>() * b[0].get<double>();
}

// A returning player starts near the mission; the script walks, turns and zips, and the report's
// path shows him covering ground the whole way, never sinking through the city.
TEST_F(HeroRunTest, ScriptedWalkTurnAndZipMoveTheHeroThroughTheCity) {
  SeedSave(1);
  eng::LogCapture log;
  const nlohmann::json r = Run("20", true);
  EXPECT_THAT(UnexpectedErrors(log), ::testing::IsEmpty());
  EXPECT_EQ(r["warnings"], 0) << r.dump();
  ASSERT_TRUE(r.contains("player")) << r.dump();
  const nlohmann::json& hero = r["player"];
  SCOPED_TRACE(hero.dump());
  EXPECT_TRUE(hero["alive"].get<bool>());
  EXPECT_GT(hero["health"].get<int>(), 0);
  EXPECT_NE(hero["stateType"].get<std::string>(), "Game.PlayerStateBase");  // a real state
  const nlohmann::json& path = hero["path"];
  ASSERT_GE(path.size(), 15u);  // about 10 s with the hero at 0.5 s apart
  for (std::size_t i = 1; i < path.size(); ++i) {
    EXPECT_NEAR(path[i]["t"].get<double>() - path[i - 1]["t"].get<double>(), 0.5, 0.02);
    EXPECT_GT(Height(path[i]["position"]), -1.0);  // never through the ground
  }
  // Standing until the script's first move at 11 s...
  std::size_t walkFrom = 0;
  while (walkFrom < path.size() && path[walkFrom]["t"].get<double>() < 11) ++walkFrom;
  ASSERT_GT(walkFrom, 0u);
  ASSERT_LT(walkFrom + 6, path.size());
  const nlohmann::json& start = path[0]["position"];
  EXPECT_LT(Distance(start, path[walkFrom - 1]["position"]), 0.5);
  // ...then walking: over a metre a second, and further again after the turn.
  EXPECT_GT(Distance(start, path[walkFrom + 6]["position"]), 3.0);
  EXPECT_GT(Distance(start, hero["position"]), 8.0);
  bool walked = false;
  bool zipped = false;
  for (const nlohmann::json& p : path) {
    walked = walked || p["state"] == "Walk";
    zipped = zipped || p["state"] == "Zip";
  }
  EXPECT_TRUE(walked);
  EXPECT_TRUE(zipped);
  // The stick steers by the view, and the view eases round behind the hero: the first forward
  // walk goes straight on along the roof he zipped to. The drag turned the view left, so the last
  // forward walk heads off to the left of where the same run without the drag goes (by about
  // eight degrees; the view's easing leaves the plain run's own heading a little off the roof's).
  const nlohmann::json straight = Way(path, 13.1, 14.0);
  const nlohmann::json alongZip = Way(path, 11.0, 12.5);
  EXPECT_GT(Dot(straight, alongZip), 0.9) << "the first walk turned off the hero's heading";
  const nlohmann::json dragged = Way(path, 17.6, 18.6);
  const nlohmann::json undragged = Run("20", WalkZipScriptWithoutTheDrag());
  ASSERT_TRUE(undragged.contains("player")) << undragged.dump();
  const nlohmann::json plain = Way(undragged["player"]["path"], 17.6, 18.6);
  EXPECT_GT(LeftOf(plain, dragged), 0.1)
      << "the drag did not turn the walk left: " << plain.dump() << " and " << dragged.dump();
}

TEST_F(HeroRunTest, FirstLaunchLeapsFromTheIntroSpotAlongItsForward) {
  eng::LogCapture log;
  // The intro plays its 5 s after the loading screen, then the hero comes in.
  const nlohmann::json r = Run("17", false);
  EXPECT_THAT(UnexpectedErrors(log), ::testing::IsEmpty());
  ASSERT_TRUE(r.contains("player")) << r.dump();
  const nlohmann::json& path = r["player"]["path"];
  SCOPED_TRACE(r["player"].dump());
  ASSERT_GE(path.size(), 4u);
  EXPECT_EQ(path[0]["state"], "JumpIntro");
  // The spawner stands at (42, 0, 62) facing +z: the leap carries him that way, not sideways.
  const nlohmann::json& end = r["player"]["position"];
  EXPECT_GT(end[2].get<double>() - 62, 4.0);
  EXPECT_LT(std::abs(end[0].get<double>() - 42), 1.0);
  EXPECT_NE(r["player"]["state"], "JumpIntro");  // landed and stands in a state of his own

  // 2.5 s after the intro the first launch was marked done: the next start skips the leap.
  {
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir_ / "save");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("FirstTime", 0), 1);
  }
  const nlohmann::json again = Run("10", false);
  ASSERT_TRUE(again.contains("player")) << again.dump();
  EXPECT_NE(again["player"]["path"][0]["state"], "JumpIntro");
}

TEST_F(HeroRunTest, QuittingBeforeTheHandOverLeavesTheFirstLaunchOpen) {
  Run("15", false);  // the intro is over and the hero in, but not 2.5 s yet
  std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir_ / "save");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("FirstTime", 0), 0);
}

// A first launch played by script: the intro is skipped with Esc, the hero comes in with the
// intro leap, the swing lesson slows the world while the hero stays on the ground and moves on
// after its wait, and the scheduler then brings the first story mission. The next launch has no
// intro, no lesson and a mission at once.
TEST_F(HeroRunTest, AFirstLaunchGoesFromTheIntroThroughTheLessonToTheFirstMission) {
  std::ofstream script(dir_ / "skip.txt");
  script << "at 9 key down Escape\nat 9.1 key up Escape\n";
  script.close();
  eng::LogCapture log;
  // The run's length is real time: the lesson alone takes 30 s of it.
  const nlohmann::json r = Run("48", (dir_ / "skip.txt").string());
  EXPECT_THAT(UnexpectedErrors(log), ::testing::IsEmpty());
  ASSERT_TRUE(r.contains("player")) << r.dump();
  const nlohmann::json& path = r["player"]["path"];
  ASSERT_FALSE(path.empty());
  // Skipped at 9 s of the clock: the hero is in long before the intro's own end at 13.4 s.
  EXPECT_EQ(path[0]["state"], "JumpIntro");
  EXPECT_LT(path[0]["t"].get<double>(), 9.6);
  // The lesson: 30 s of real time at a 0.03 time scale, so the clock has run far ahead of the
  // game time; missions came on 2 s of game time after it.
  EXPECT_GT(r["unscaledSeconds"].get<double>() - r["gameSeconds"].get<double>(), 25);
  ASSERT_TRUE(r.contains("missions")) << r.dump();
  EXPECT_EQ(r["missions"]["started"], 1) << r["missions"].dump();
  EXPECT_EQ(r["missions"]["mainMission"], "Main_StreetFight_0");
  {
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir_ / "save");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("FirstTime", 0), 1);
  }
  const nlohmann::json again = Run("10", false);
  ASSERT_TRUE(again.contains("player")) << again.dump();
  EXPECT_NE(again["player"]["path"][0]["state"], "JumpIntro");
  EXPECT_LT(again["player"]["path"][0]["t"].get<double>(), 8.6);  // in as the loading ends
  EXPECT_EQ(again["missions"]["started"], 1) << again["missions"].dump();
}

// The lesson taken as meant: once it slows the world the hero jumps and holds swing (the jump
// itself crawls at the lesson's time scale), swings up the alley at full speed, and the missions
// come on without the 30 s wait.
TEST_F(HeroRunTest, ASwingInTheLessonEndsItEarly) {
  std::ofstream script(dir_ / "swing.txt");
  script << "at 9 key down Escape\nat 9.1 key up Escape\n"  // the intro skipped
            "at 12 key down Space\nat 12.3 key up Space\n"  // the lesson began at 11.5 s
            "at 12.4 key down E\nat 45 key up E\n";
  script.close();
  eng::LogCapture log;
  const nlohmann::json r = Run("50", (dir_ / "swing.txt").string());
  EXPECT_THAT(UnexpectedErrors(log), ::testing::IsEmpty());
  ASSERT_TRUE(r.contains("player")) << r.dump();
  bool swung = false;
  for (const nlohmann::json& p : r["player"]["path"]) {
    swung = swung || p["state"] == "swing" || p["state"] == "swingFromGround";
  }
  EXPECT_TRUE(swung) << r["player"]["path"].dump();
  ASSERT_TRUE(r.contains("missions")) << r.dump();
  EXPECT_EQ(r["missions"]["started"], 1) << r["missions"].dump();
  // The slow jump put the clock ahead of the game time, but by less than the lesson's wait.
  EXPECT_LT(r["unscaledSeconds"].get<double>() - r["gameSeconds"].get<double>(), 25);
}

// The example script of the README, taken from it as it stands, finds every control it presses
// and plays after the hero is in the city (not during the loading screen).
TEST_F(HeroRunTest, TheReadmeExampleScriptActsOnTheHero) {
  SeedSave(1);  // the example is for a later launch: no intro, no lesson
  std::ifstream readme(std::string(SF_TEST_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme);
  std::string line;
  while (std::getline(readme, line) && line != "### Scripted input") {
  }
  while (std::getline(readme, line) && line != "```") {
  }
  std::ofstream script(dir_ / "example.txt");
  int events = 0;
  while (std::getline(readme, line) && line != "```") {
    script << line << '\n';
    events += line.rfind("at ", 0) == 0 || line.rfind("frame ", 0) == 0;
  }
  script.close();
  ASSERT_GE(events, 10);

  eng::LogCapture log;
  std::vector<std::string> args = {"--headless",
                                   "--save-dir",
                                   (dir_ / "save").string(),
                                   "--data-dir",
                                   SF_TEST_DATA_DIR,
                                   "--seconds",
                                   "27",
                                   "--script",
                                   (dir_ / "example.txt").string(),
                                   "--report",
                                   (dir_ / "r.json").string()};
  ASSERT_EQ(app::Run(args), 0);
  for (const eng::LogLine& l : log.Lines()) {
    EXPECT_EQ(l.text.find("no control"), std::string::npos) << l.text;
  }
  std::ifstream in(dir_ / "r.json");
  const nlohmann::json r = nlohmann::json::parse(in);
  ASSERT_TRUE(r.contains("player")) << r.dump();
  // The walk from 12 s moved him.
  const nlohmann::json& path = r["player"]["path"];
  std::size_t at12 = 0;
  while (at12 < path.size() && path[at12]["t"].get<double>() < 12) ++at12;
  ASSERT_LT(at12, path.size());
  EXPECT_GT(Distance(path[at12]["position"], r["player"]["position"]), 2.0);
  // 27 s of real time, of which the two from its pause at 24 s to its resume stood still.
  EXPECT_NEAR(r["gameSeconds"].get<double>(), 25, 0.1);
}

// The first story fight played with the attack button alone: the report shows it won with its
// stars, the result panel's Next moved the story on to the next fight, and the next launch
// starts there.
TEST_F(HeroRunTest, TheFirstStoryFightIsWonAndTheStoryGoesOn) {
  SeedSave(1);
  eng::LogCapture log;
  const nlohmann::json r =
      Run("40", std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/first_mission_attack.txt");
  EXPECT_THAT(UnexpectedErrors(log), ::testing::IsEmpty());
  ASSERT_TRUE(r.contains("missions")) << r.dump();
  const nlohmann::json& missions = r["missions"];
  SCOPED_TRACE(missions.dump());
  ASSERT_GE(missions["runs"].size(), 2u);
  const nlohmann::json& first = missions["runs"][0];
  EXPECT_EQ(first["name"], "Main_StreetFight_0");
  EXPECT_EQ(first["category"], "Main");
  EXPECT_EQ(first["level"], 1);
  EXPECT_EQ(first["result"], "won");
  // Beaten well inside the first condition's 45 s.
  EXPECT_LT(first["duration"].get<double>(), 45);
  EXPECT_EQ(first["stars"], 3);
  EXPECT_EQ(missions["finished"], 1);
  EXPECT_EQ(missions["mainMission"], "Main_StreetFight_1");
  EXPECT_EQ(missions["missionIndex"], 1);
  EXPECT_EQ(missions["level"], 2);
  EXPECT_EQ(r["combat"]["groups"]["eliminated"], 1);

  const nlohmann::json again = Run("10", false);
  EXPECT_EQ(again["missions"]["mainMission"], "Main_StreetFight_1") << again.dump();
}

// Story missions played by scripted hands with the attack button alone: the boss mission (the
// mob, the cutscene and the boss) and the defence of a friend (two waves, the friends standing);
// the result panel's Next moves the story on.
TEST_F(HeroRunTest, TheStorysBossAndDefenceMissionsAreWonAndTheStoryGoesOn) {
  struct Case {
    int missionIndex;
    const char* script;
    const char* seconds;
    const char* mission;
    int groupsEliminated;
    int enemiesDefeated;
  };
  const Case cases[] = {
      {4, "boss_mission_attack.txt", "45", "Main_Boss_4", 2, 5},        // four of the mob, the boss
      {5, "defence_mission_attack.txt", "47", "Main_Defence_5", 2, 7},  // two waves; friends stand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    fs::remove_all(dir_ / "save");
    SeedSave(1);
    {
      std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir_ / "save");
      ASSERT_TRUE(store);
      store->SetInt("MissionIndex", c.missionIndex);
      ASSERT_TRUE(store->Save());
    }
    eng::LogCapture log;
    const nlohmann::json r =
        Run(c.seconds, std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/" + c.script);
    EXPECT_THAT(UnexpectedErrors(log), ::testing::IsEmpty());
    ASSERT_TRUE(r.contains("missions")) << r.dump();
    const nlohmann::json& missions = r["missions"];
    SCOPED_TRACE(missions.dump());
    ASSERT_FALSE(missions["runs"].empty());
    const nlohmann::json& run = missions["runs"][0];
    EXPECT_EQ(run["name"], c.mission);
    EXPECT_EQ(run["result"], "won");
    EXPECT_EQ(r["combat"]["groups"]["eliminated"], c.groupsEliminated);
    EXPECT_EQ(r["combat"]["groups"]["enemiesDefeated"], c.enemiesDefeated);
    EXPECT_GT(r["player"]["health"].get<int>(), 0) << "the hero stands at the end";
    EXPECT_EQ(missions["missionIndex"], c.missionIndex + 1);
  }
}

TEST_F(HeroRunTest, RunWithoutTheGameSceneHasNoHero) {
  const nlohmann::json r = Run("2", false);
  EXPECT_FALSE(r.contains("player"));
}

// A scripted swing and then a story fight count toward the hero's achievements, and the save
// holds the counts for the next launch.
TEST_F(HeroRunTest, ASwingAndAFightAreCountedTowardTheAchievementsAndKeptInTheSave) {
  SeedSave(1);
  const std::string scripts = std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/";
  const auto saved = [this](const std::string& key) {
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir_ / "save");
    return store ? store->GetInt(key, -1) : -2;
  };
  Run("24", scripts + "traverse_swing.txt");
  const int swung = saved("Web Slinger_Progress");
  const int travelled = saved("City Explorer_Progress");
  EXPECT_GT(swung, 10);
  EXPECT_GT(travelled, swung) << "travel counts the whole way, swings only their own";
  EXPECT_EQ(saved("Street Sweeper_Progress"), -1) << "no fight yet: nothing written";

  // The next launch goes on from the stored counts.
  Run("40", scripts + "first_mission_attack.txt");
  EXPECT_GE(saved("Street Sweeper_Progress"), 3) << "the first story fight's gang";
  EXPECT_GT(saved("City Explorer_Progress"), travelled);
  EXPECT_GE(saved("Web Slinger_Progress"), swung);
}

}  // namespace
}  // namespace app
