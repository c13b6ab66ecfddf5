// The city's missions played headless to their end from saves at their place in the story, by
// the scripts a player's hands would make: each hero gets to his mission by his own legs, plays
// it through, and the result panel's Next moves the story on; a signal tower is captured the
// same way and the capture is in the save. The same scripts drive the window.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

float ClosestTo(const nlohmann::json& path, float x, float z) {
  float closest = 1e9f;
  for (const nlohmann::json& point : path) {
    const nlohmann::json& at = point.at("position");
    closest = std::min(closest, std::hypot(at[0].get<float>() - x, at[2].get<float>() - z));
  }
  return closest;
}

// The save's integer under key, or -1 when it holds none.
int SavedInt(const fs::path& prefs, const std::string& key) {
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(prefs.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(raw);
    ADD_FAILURE() << "cannot open the save " << prefs;
    return -1;
  }
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db.get());
    return -1;
  }
  sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  return value;
}

// A first launch, then each run from a copy of its save turned into a later launch.
class CityMissionsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(save());
    ASSERT_EQ(RunProgram(ScriptedRunArgs(dir_.path(), "12", nullptr), dir_.path() / "first.txt"), 0)
        << ReadText(dir_.path() / "first.txt");
    fs::copy(save(), firstLaunch(), fs::copy_options::recursive);
  }
  // The report of the script's run from the story's mission at storyIndex; null on a failed run.
  nlohmann::json Play(int storyIndex, const char* seconds, const char* script) {
    fs::remove_all(save());
    fs::copy(firstLaunch(), save(), fs::copy_options::recursive);
    SaveAsLaterLaunchAt(save() / "prefs.sqlite", storyIndex);
    const int status =
        RunProgram(ScriptedRunArgs(dir_.path(), seconds, script), dir_.path() / "log.txt");
    EXPECT_EQ(status, 0) << ReadText(dir_.path() / "log.txt");
    if (status != 0) return {};
    return nlohmann::json::parse(ReadText(dir_.path() / "report.json"));
  }
  fs::path save() const { return dir_.path() / "save"; }
  fs::path firstLaunch() const { return dir_.path() / "first-launch"; }

  TempDataDir dir_;
};

struct Played {
  const char* script;  // of tests/program/scripts
  int storyIndex;      // the save stands at this story mission
  const char* seconds;
  const char* mission;  // the run the report names
  float siteX, siteZ;   // the mission's site in the shipped city
  float reach;          // how near the hero came to it, at most
};

const Played kPlayed[] = {
    {"zavoz_fight.txt", 12, "116", "Main_Zavoz_12", 119, 116, 15},
    {"zedav_odi_chase.txt", 13, "78", "Main_ZedavOdi_13", 42, -200, 5},
};

TEST_F(CityMissionsRun, EachScriptedMissionIsPlayedToItsWinAndTheStoryMovesOn) {
  for (const Played& c : kPlayed) {
    SCOPED_TRACE(c.script);
    const nlohmann::json report = Play(c.storyIndex, c.seconds, c.script);
    ASSERT_FALSE(report.is_null());
    const nlohmann::json& missions = report.at("missions");
    const nlohmann::json* run = nullptr;
    for (const nlohmann::json& r : missions.at("runs")) {
      if (r.value("name", "") == c.mission) run = &r;
    }
    ASSERT_NE(run, nullptr) << missions.dump(1);
    EXPECT_EQ(run->value("result", ""), "won") << run->dump(1);
    EXPECT_EQ(missions.value("missionIndex", -1), c.storyIndex + 1) << "Next moves the story on";
    EXPECT_LE(ClosestTo(report.at("player").at("path"), c.siteX, c.siteZ), c.reach)
        << "he went to the mission's site";
  }
}

TEST_F(CityMissionsRun, TheScriptedHeroCapturesASignalTowerAndTheSaveKeepsIt) {
  constexpr int kRobberyStory = 9;  // the hero starts on a roof near the second tower
  const nlohmann::json report = Play(kRobberyStory, "154", "signal_tower.txt");
  ASSERT_FALSE(report.is_null());
  EXPECT_LE(ClosestTo(report.at("player").at("path"), -154, -108), 4) << "he walked to the tower";
  const nlohmann::json& groups = report.at("combat").at("groups");
  EXPECT_EQ(groups.value("eliminated", 0), 3) << "its three waves beaten: " << groups.dump();
  EXPECT_EQ(SavedInt(save() / "prefs.sqlite", "SignalAntenna_1"), 1);
  EXPECT_EQ(SavedInt(save() / "prefs.sqlite", "SignalAntenna_0"), -1) << "only that tower";
}

}  // namespace
}  // namespace eng::test
