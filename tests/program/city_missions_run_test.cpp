// The city's missions played headless to their end from saves at their place in the story, by
// the scripts a player's hands would make: each hero gets to his mission by his own legs, plays
// it through, and the result panel's Next moves the story on. The same scripts drive the window.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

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
    {"zedav_odi_chase.txt", 13, "76", "Main_ZedavOdi_13", 42, -258, 5},
};

float ClosestTo(const nlohmann::json& path, float x, float z) {
  float closest = 1e9f;
  for (const nlohmann::json& point : path) {
    const nlohmann::json& at = point.at("position");
    closest = std::min(closest, std::hypot(at[0].get<float>() - x, at[2].get<float>() - z));
  }
  return closest;
}

TEST(CityMissionsRun, EachScriptedMissionIsPlayedToItsWinAndTheStoryMovesOn) {
  TempDataDir dir;
  const fs::path save = dir.path() / "save";
  const fs::path firstLaunch = dir.path() / "first-launch";
  fs::create_directories(save);
  ASSERT_EQ(RunProgram(ScriptedRunArgs(dir.path(), "12", nullptr), dir.path() / "first.txt"), 0)
      << ReadText(dir.path() / "first.txt");
  fs::copy(save, firstLaunch, fs::copy_options::recursive);
  for (const Played& c : kPlayed) {
    SCOPED_TRACE(c.script);
    fs::remove_all(save);
    fs::copy(firstLaunch, save, fs::copy_options::recursive);
    SaveAsLaterLaunchAt(save / "prefs.sqlite", c.storyIndex);
    ASSERT_EQ(RunProgram(ScriptedRunArgs(dir.path(), c.seconds, c.script), dir.path() / "log.txt"),
              0)
        << ReadText(dir.path() / "log.txt");

    const nlohmann::json report = nlohmann::json::parse(ReadText(dir.path() / "report.json"));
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

}  // namespace
}  // namespace eng::test
