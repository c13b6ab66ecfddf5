// The data check refuses a posed figure's clip that has no poses.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/layers.h"
#include "engine/data/assets.h"
#include "engine/data/data_lint.h"
#include "engine/data/templates.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

// Each test writes a fighter template and a pose table into a temporary data directory and runs
// the data check over the files, comparing its error list exactly. The constructor supplies what
// the tests share: two clip tables holding three clips between them. The helpers vary the two
// things that decide the outcome, the rig height and the set of clips that have poses.
class PoseLintTest : public ::testing::Test {
 protected:
  PoseLintTest() {
    dir_.WriteEmptyGame();
    dir_.Write("assets/clips.json", R"([
      {"type": "Eng.ClipTable", "name": "Moves", "fields": {"clips": [
        {"name": "Idle", "length": 1, "loop": true}, {"name": "Punch", "length": 0.5}]}},
      {"type": "Eng.ClipTable", "name": "More", "fields": {"clips": [
        {"name": "Kick", "length": 0.6}]}}])");
  }
  void TearDown() override {}

  // A figure playing both tables; rigHeight 0 makes it a figure without a rig.
  void WriteFigure(float rigHeight) {
    // The player refers to one table through "clips" and to the other through "clipTables", so the
    // check has to follow both fields to see all three clips.
    dir_.Write("templates/Fighter.json", R"({"id": "f", "components": [
      {"type": "Eng.Animator", "fields": {"rigHeight": )" +
                                             std::to_string(rigHeight) + R"(}},
      {"type": "Eng.AnimationPlayer", "fields": {
        "clips": {"asset": "Moves"}, "clipTables": [{"asset": "More"}],
        "animator": {"component": "f", "type": "Eng.Animator"},
        "poses": [{"asset": "FighterPoses"}]}}]})");
  }
  // Turns a comma-separated list into pose entries with a single key at time 0, so "Idle,Punch"
  // gives two. Names are taken as they stand, so a space after a comma would become part of the
  // name.
  void WritePoses(const std::string& clipsPosed) {
    std::string poses;
    std::size_t start = 0;
    while (start < clipsPosed.size()) {
      std::size_t end = clipsPosed.find(',', start);
      // The last name has no comma after it and runs to the end of the text.
      if (end == std::string::npos) end = clipsPosed.size();
      if (!poses.empty()) poses += ", ";
      poses +=
          R"({"clip": ")" + clipsPosed.substr(start, end - start) + R"(", "keys": [{"time": 0}]})";
      // Steps over the comma; after the last name this lands past the end and stops the loop.
      start = end + 1;
    }
    dir_.Write("assets/poses.json", R"({"type": "Eng.PoseTable", "name": "FighterPoses",
                                        "fields": {"poses": [)" +
                                        poses + "]}}");
  }

  TempDataDir dir_;
};

TEST_F(PoseLintTest, EveryClipOfEveryTableNeedsItsPose) {
  WriteFigure(1.8f);
  WritePoses("Idle");
  const LintResult result = LintData(dir_.path());
  const std::string start = "template \"Fighter\": AnimationPlayer of 'Fighter' plays clip ";
  // Whole lists are compared, so an extra error fails as much as a missing one. Idle has its pose
  // and must not appear, and Moves is reported before More.
  EXPECT_EQ(result.errors,
            (std::vector<std::string>{
                start + "\"Punch\" of table \"Moves\", which no pose table of the player poses",
                start + "\"Kick\" of table \"More\", which no pose table of the player poses"}));
}

TEST_F(PoseLintTest, APosedOrUnriggedFigurePasses) {
  WriteFigure(1.8f);
  WritePoses("Idle,Punch,Kick");
  EXPECT_EQ(LintData(dir_.path()).errors, std::vector<std::string>{});
  TearDown();
  WriteFigure(0);  // no rig: the clips are shown by name only
  WritePoses("Idle");
  // The same lone Idle pose gives two errors on a rigged figure, so the rig height of 0 is what
  // makes this one pass.
  EXPECT_EQ(LintData(dir_.path()).errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace eng::test
