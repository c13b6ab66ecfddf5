// The car chase played headless from a save at the stop-the-car mission: the scripted hero zips
// onto the runaway car and brakes it to a stop, and the mission ends won.
#include <gtest/gtest.h>
#include <sqlite3.h>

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

std::vector<std::string> RunArgs(const fs::path& dir, const char* seconds, const char* script) {
  std::vector<std::string> args = {"--headless",
                                   "--data-dir",
                                   SF_TEST_DATA_DIR,
                                   "--save-dir",
                                   (dir / "save").string(),
                                   "--seconds",
                                   seconds,
                                   "--report",
                                   (dir / "report.json").string()};
  if (script) {
    args.push_back("--script");
    args.push_back(std::string(SF_TEST_SOURCE_DIR) + "/tests/program/scripts/" + script);
  }
  return args;
}

// The save as a later launch at the story's stop-the-car mission, with today's login claimed.
void PrepareSave(const fs::path& prefs) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.string().c_str(), &db), SQLITE_OK);
  const std::string sql =
      "insert or replace into prefs values('MissionIndex', 'int', " +
      std::to_string(kStopTheCarIndex) +
      ");"
      "insert or replace into prefs select 'LOGIN7DAY_LAST_DAY_PLAY', 'string', value "
      "from prefs where key = 'last_Session_Day';"
      "insert or replace into prefs values('LOGIN7DAY_CLAIMED', 'int', 1);"
      "insert or replace into prefs values('LOGIN7DAY_COUNT', 'int', 1);";
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST(StopTheCarRun, TheScriptedHeroStopsTheCarAndWins) {
  TempDataDir dir;
  fs::create_directories(dir.path() / "save");
  ASSERT_EQ(RunProgram(RunArgs(dir.path(), "12", nullptr), dir.path() / "first.txt"), 0)
      << ReadText(dir.path() / "first.txt");
  PrepareSave(dir.path() / "save" / "prefs.sqlite");
  ASSERT_EQ(RunProgram(RunArgs(dir.path(), "45", "stop_the_car.txt"), dir.path() / "log.txt"), 0)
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
