/*
 * Runs LintData over temporary data directories and compares its whole error list, so the wording,
 * number and order of the lines all matter. The lint loads layers, assets, templates and scenes
 * into a world of its own, then hands that world to any extra checks. Several tests keep a second
 * world beside it to show that nothing leaks into the caller's data.
 */
#include "engine/data/data_lint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/data/templates.h"
#include "tests/engine/data/test_types.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

class DataLintTest : public ::testing::Test {
 protected:
  void TearDown() override {}
};

TEST_F(DataLintTest, ReportsEveryFaultOnceAndKeepsGoing) {
  TempDataDir dir;
  dir.Write(
      "config/layers.json", "[" + std::string(R"("Default")") + [] {
        // Adds 31 empty names after "Default", which makes a list of 32 layers.
        std::string rest;
        for (int i = 1; i < 32; ++i) rest += ", \"\"";
        return rest;
      }() + "]");
  dir.Write("assets/good.json",
            R"({"type": "Test.Gadget", "name": "Good", "fields": {"level": 1}})");
  // The two faults surface at different stages: the unknown type while indexing, the bad level
  // only on loading. That is why "Worse" is reported before "Bad" although it comes second in the
  // file.
  dir.Write("assets/bad.json", R"([{"type": "Test.Gadget", "name": "Bad", "fields": {"level": "x"}},
                                   {"type": "Test.Nope", "name": "Worse"}])");
  dir.Write("templates/Ok.json", R"({"components": [{"type": "Test.Marker"}]})");
  dir.Write("templates/Broken.json", R"({"components": [{"type": "Test.Beacon",
                                          "fields": {"target": {"object": "ghost"}}}]})");
  dir.Write("scenes/build.json", R"(["main"])");
  // "Water" is among the built-in layer names, but the layers.json above names only "Default", and
  // the file's list is the one that counts.
  dir.Write("scenes/main.json", R"({"objects": [{"name": "A", "layer": "Water"}]})");
  // Not listed in build.json, yet it is linted all the same.
  dir.Write("scenes/spare.json", R"({"objects": [{"name": "B", "activ": true}]})");

  const LintResult result = LintData(dir.path());
  const std::vector<std::string> expected = {
      dir.Display("assets/bad.json") + ": asset \"Worse\": unknown type \"Test.Nope\"",
      dir.Display("assets/bad.json") +
          ": asset \"Bad\" field \"level\": expected an integer, "
          "got \"x\"",
      dir.Display("templates/Broken.json") +
          ": object \"Broken\" component \"Test.Beacon\" field "
          "\"target\": no object with id \"ghost\" in this file",
      dir.Display("scenes/main.json") + ": object \"A\" field \"layer\": unknown layer \"Water\"",
      dir.Display("scenes/spare.json") + ": object \"B\": unknown key \"activ\"",
  };
  // One line per fault, grouped as assets, templates, then scenes.
  EXPECT_EQ(result.errors, expected);
  EXPECT_EQ(result.assets, 2u);
  // Broken is counted along with Ok, and below both scenes count although each has a fault.
  // build.json is not counted as a scene.
  EXPECT_EQ(result.templates, 2u);
  EXPECT_EQ(result.scenes, 2u);
}

// The lint loads into a world of its own: a running game checking a data directory keeps its
// own layer names and templates.
TEST_F(DataLintTest, TheCallersWorldKeepsItsOwnData) {
  World game;
  // The game and the linted directory give layer 12 different names, so a lint that wrote to the
  // caller's world would replace "Props".
  Layers::Set(game, 12, "Props");
  TempDataDir dir;
  std::string layers = R"(["Default")";
  // The list starts with "Default" at index 0, so i is the layer's index and "Other" lands on 12.
  for (int i = 1; i < 32; ++i) layers += i == 12 ? R"(, "Other")" : R"(, "")";
  dir.Write("config/layers.json", layers + "]");
  dir.Write("templates/Ok.json", R"({"components": [{"type": "Test.Marker"}]})");
  dir.Write("scenes/build.json", R"(["main"])");
  dir.Write("scenes/main.json", R"({"objects": [{"name": "A", "layer": "Other"}]})");

  // An empty list also proves that "Other" was looked up in the linted layers, since the game has
  // no such name.
  EXPECT_EQ(LintData(dir.path()).errors, std::vector<std::string>{});
  EXPECT_EQ(Layers::NameToLayer(game, "Props"), 12);
  EXPECT_EQ(Layers::NameToLayer(game, "Other"), -1);
  EXPECT_FALSE(Templates::Exists(game, "Ok"));
}

// The extra checks are handed the lint's world: its data set holds what the lint loaded, and a
// world a check makes beside it shares that set; the caller's world sees none of it.
TEST_F(DataLintTest, ExtraChecksReadTheLintsDataThroughTheWorldTheyAreGiven) {
  World game;
  TempDataDir dir;
  std::string layers = R"(["Default")";
  for (int i = 1; i < 32; ++i) layers += R"(, "")";
  dir.Write("config/layers.json", layers + "]");
  dir.Write("assets/good.json",
            R"({"type": "Test.Gadget", "name": "Good", "fields": {"level": 4}})");
  dir.Write("templates/Ok.json", R"({"components": [{"type": "Test.Marker"}]})");
  dir.Write("scenes/build.json", R"(["main"])");
  dir.Write("scenes/main.json", R"({"objects": [{"name": "A"}]})");
  // Tells the outcomes apart: -1 if the check never ran, -2 if the asset was not found, 4 if it
  // was read from the file.
  int level = -1;
  bool shared = false;
  const std::vector<LintCheck> extra = {
      {"probe",
       [&](World& lint) {
         EXPECT_NE(&lint, &game);
         const Gadget* good = Assets::Load<Gadget>(lint, "Good");
         level = good ? good->level : -2;
         // A world built on the lint's shared data must return the very same object, not a second
         // load of the file.
         World scratch(lint.sharedData());
         shared = good && Assets::Load<Gadget>(scratch, "Good") == good;
       }},
      {"refusal", [](World&) { throw DataError("data/x.json: refused"); }},
  };
  // A DataError thrown by a check becomes an error line with its text unchanged and without the
  // check's name, and it does not escape from LintData.
  EXPECT_EQ(LintData(dir.path(), extra).errors, std::vector<std::string>{"data/x.json: refused"});
  EXPECT_EQ(level, 4);
  EXPECT_TRUE(shared);
  EXPECT_EQ(Assets::IndexedCount(game), 0u);
}

TEST_F(DataLintTest, AMissingDirectoryIsAnError) {
  // The missing directory is returned as an ordinary error line, so a caller needs no separate
  // handling for it.
  const LintResult result = LintData("/nonexistent/sf-data");
  EXPECT_EQ(result.errors,
            (std::vector<std::string>{"/nonexistent/sf-data: the data directory does not exist"}));
}

}  // namespace
}  // namespace eng::test
