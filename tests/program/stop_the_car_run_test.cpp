// The car chase played headless from a save at the stop-the-car mission: the scripted hero zips
// onto the runaway car and brakes it to a stop, and the mission ends won.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

constexpr int kStopTheCarIndex = 8;  // the story's stop-the-car mission

TEST(StopTheCarRun, TheScriptedHeroStopsTheCarAndWins) {
  TempDataDir dir;
  fs::create_directories(dir.path() / "save");
  ASSERT_EQ(RunProgram(ScriptedRunArgs(dir.path(), "12", nullptr), dir.path() / "first.txt"), 0)
      << ReadText(dir.path() / "first.txt");
  SaveAsLaterLaunchAt(dir.path() / "save" / "prefs.sqlite", kStopTheCarIndex);
  ASSERT_EQ(
      RunProgram(ScriptedRunArgs(dir.path(), "45", "stop_the_car.txt"), dir.path() / "log.txt"), 0)
      << ReadText(dir.path() / "log.txt");

  const nlohmann::json report = nlohmann::json::parse(ReadText(dir.path() / "report.json"));
  const nlohmann::json& runs = report.at("missions").at("runs");
  ASSERT_FALSE(runs.empty()) << report.dump(1);
  EXPECT_EQ(runs[0].value("name", ""), "Main_StopTheCar_8");
  EXPECT_EQ(runs[0].value("result", ""), "won") << runs.dump(1);
  bool rode = false;
  for (const nlohmann::json& point : report.at("player").at("path")) {
    rode = rode || point.value("state", "") == "CarAction";
  }
  EXPECT_TRUE(rode) << "he rode the car";
}

}  // namespace
}  // namespace eng::test
