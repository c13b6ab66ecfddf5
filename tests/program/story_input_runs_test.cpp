// Story missions played headless by player input alone (the stick, look drags, keys and the
// on-screen controls), each from a save at its story point: the delivery run (the cargo and three
// customers), the checkpoint run (the start ring and four checkpoints in their order), the robbery
// (to the victim, the talk, the chase, the ride and the brake, the bag and back), the RevaVoz
// fight, and the lost cat, the side errand beside the Zavoz fight (the talk, the cat, back to its
// owner). Each ends won; a story mission moves the story on, a side errand leaves it where it was
// and the story's own mission comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

struct StoryRun {
  int missionIndex;
  const char* script;
  const char* seconds;
  const char* mission;
  const char* mustVisit;   // a state of the hero's the run has to pass through, or null
  int groupsBeaten;        // fight groups put down on the way
  int storyStep;           // 1 for a story mission, 0 for a side errand
  const char* storyAtEnd;  // the story mission live at the end, or null when not asked
};

void PrintTo(const StoryRun& run, std::ostream* out) { *out << run.mission; }

class StoryInputRuns : public ::testing::TestWithParam<StoryRun> {};

// Each run is its own test: four whole-program runs in one would outlast a test's time on a
// loaded machine.
TEST_P(StoryInputRuns, TheScriptedMissionIsWonAndTheStoryGoesOn) {
  const StoryRun& c = GetParam();
  TempDataDir dir;
  fs::create_directories(dir.path() / "save");
  ASSERT_EQ(
      RunProgram(ScriptedRunArgs(dir.path(), "48", "first_launch.txt"), dir.path() / "first.txt"),
      0)
      << ReadText(dir.path() / "first.txt");
  SaveAsLaterLaunchAt(dir.path() / "save" / "prefs.sqlite", c.missionIndex);
  ASSERT_EQ(RunProgram(ScriptedRunArgs(dir.path(), c.seconds, c.script), dir.path() / "log.txt"), 0)
      << ReadText(dir.path() / "log.txt");

  const nlohmann::json report = nlohmann::json::parse(ReadText(dir.path() / "report.json"));
  const nlohmann::json& missions = report.at("missions");
  const nlohmann::json* played = nullptr;
  for (const nlohmann::json& run : missions.at("runs")) {
    if (!played && run.value("name", "") == c.mission) played = &run;
  }
  ASSERT_NE(played, nullptr) << missions.dump(1);
  EXPECT_EQ(played->value("result", ""), "won") << missions.dump(1);
  EXPECT_EQ(missions.value("missionIndex", -1), c.missionIndex + c.storyStep)
      << "the story goes on";
  if (c.storyAtEnd) {
    const nlohmann::json& live = missions.at("mainMission");
    EXPECT_EQ(live.is_string() ? live.get<std::string>() : "none", c.storyAtEnd)
        << "the story's mission is not offered again";
  }
  EXPECT_EQ(report.at("combat").at("groups").value("eliminated", -1), c.groupsBeaten);
  if (c.mustVisit) {
    bool visited = false;
    for (const nlohmann::json& point : report.at("player").at("path")) {
      visited = visited || point.value("state", "") == c.mustVisit;
    }
    EXPECT_TRUE(visited) << "the hero was never in " << c.mustVisit;
  }
  EXPECT_GT(report.at("player").value("health", 0), 0) << "he stands at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Story, StoryInputRuns,
    ::testing::Values(
        StoryRun{6, "delivery_run.txt", "66", "Main_Delivery_6", nullptr, 0, 1, nullptr},
        StoryRun{7, "checkpoint_run.txt", "74", "Main_CheckpointRun_7", nullptr, 0, 1, nullptr},
        // rode the robber car
        StoryRun{9, "robbery.txt", "92", "Main_Robbery_9", "CarAction", 0, 1, nullptr},
        // two waves, the boss
        StoryRun{10, "revavoz.txt", "100", "Main_RevaVoz_10", nullptr, 3, 1, nullptr},
        // the errand that comes beside the Zavoz fight; the fight is offered again after it
        StoryRun{12, "find_cat.txt", "86", "Challenge_FindCat_5", nullptr, 0, 0, "Main_Zavoz_12"}),
    [](const ::testing::TestParamInfo<StoryRun>& info) {
      std::string name = info.param.mission;
      name.erase(0, name.find('_') + 1);
      name.erase(name.find('_'));
      return name;
    });

}  // namespace
}  // namespace eng::test
