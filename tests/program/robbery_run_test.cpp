// The robbery played headless from a save at the story's robbery, by player input alone: the
// scripted hero walks to the victim, talks, runs to the robber's route, zips onto the car,
// brakes it to a stand, picks the bag up beside it and brings it back, and the mission ends won.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRobberyIndex = 9;  // the story's robbery

TEST(RobberyRun, TheScriptedHeroBringsTheBagBackAndWins) {
  TempDataDir dir;
  fs::create_directories(dir.path() / "save");
  ASSERT_EQ(
      RunProgram(ScriptedRunArgs(dir.path(), "48", "first_launch.txt"), dir.path() / "first.txt"),
      0)
      << ReadText(dir.path() / "first.txt");
  SaveAsLaterLaunchAt(dir.path() / "save" / "prefs.sqlite", kRobberyIndex);
  ASSERT_EQ(RunProgram(ScriptedRunArgs(dir.path(), "92", "robbery.txt"), dir.path() / "log.txt"), 0)
      << ReadText(dir.path() / "log.txt");

  const nlohmann::json report = nlohmann::json::parse(ReadText(dir.path() / "report.json"));
  const nlohmann::json& runs = report.at("missions").at("runs");
  ASSERT_FALSE(runs.empty()) << report.dump(1);
  EXPECT_EQ(runs[0].value("name", ""), "Main_Robbery_9");
  EXPECT_EQ(runs[0].value("result", ""), "won") << runs.dump(1);
  EXPECT_EQ(report.at("missions").value("missionIndex", -1), kRobberyIndex + 1)
      << "the story goes on";
  bool rode = false;
  for (const nlohmann::json& point : report.at("player").at("path")) {
    rode = rode || point.value("state", "") == "CarAction";
  }
  EXPECT_TRUE(rode) << "he rode the robber car";
}

}  // namespace
}  // namespace eng::test
