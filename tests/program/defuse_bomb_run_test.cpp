// The bomb played headless from a save at the story's bomb: the scripted hero comes down to the
// bomb, opens a minigame with its key and plays it with the number keys and Space to its
// verdict, which ends the mission with the result panel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

constexpr int kBombIndex = 11;              // the story's bomb
constexpr float kBombX = 271, kBombZ = 46;  // its site in the shipped city
constexpr float kDefuseDistance = 2;

TEST(DefuseBombRun, TheScriptedHeroReachesTheBombAndPlaysAMinigameToItsVerdict) {
  TempDataDir dir;
  fs::create_directories(dir.path() / "save");
  ASSERT_EQ(RunProgram(ScriptedRunArgs(dir.path(), "12", nullptr), dir.path() / "first.txt"), 0)
      << ReadText(dir.path() / "first.txt");
  SaveAsLaterLaunchAt(dir.path() / "save" / "prefs.sqlite", kBombIndex);
  // Long enough for the bomb's whole clock, should the needles come up.
  ASSERT_EQ(
      RunProgram(ScriptedRunArgs(dir.path(), "105", "defuse_bomb.txt"), dir.path() / "log.txt"), 0)
      << ReadText(dir.path() / "log.txt");

  const nlohmann::json report = nlohmann::json::parse(ReadText(dir.path() / "report.json"));
  const nlohmann::json& runs = report.at("missions").at("runs");
  ASSERT_FALSE(runs.empty()) << report.dump(1);
  EXPECT_EQ(runs[0].value("name", ""), "Main_DefuseBomb_11");
  const std::string result = runs[0].value("result", "");
  EXPECT_TRUE(result == "won" || result == "lost") << runs.dump(1);
  float closest = 1e9f;
  for (const nlohmann::json& point : report.at("player").at("path")) {
    const nlohmann::json& at = point.at("position");
    closest =
        std::min(closest, std::hypot(at[0].get<float>() - kBombX, at[2].get<float>() - kBombZ));
  }
  EXPECT_LE(closest, kDefuseDistance) << "he stood beside the bomb";
}

}  // namespace
}  // namespace eng::test
