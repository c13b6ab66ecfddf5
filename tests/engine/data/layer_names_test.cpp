/*
 * Checks that a layers file fills a world's data set with names whose place in the array is the
 * layer number, and that a refused file leaves the names already there. Each test gets a fresh
 * world from the fixture, so names loaded by one test cannot reach the other.
 */
#include "engine/data/layer_names.h"

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

class LayerNamesTest : public ::testing::Test {
 protected:
  const World world_;  // the names go into its data set
};

TEST_F(LayerNamesTest, TheProjectNamesItsLayers) {
  LoadLayers(world_.data(), SF_TEST_DATA_DIR);
  struct Case {
    const char* name;
    int layer;
  };
  const Case cases[] = {{"Default", 0},
                        {"TransparentFX", 1},
                        {"Ignore Raycast", 2},
                        {"Water", 4},
                        {"UI", 5},
                        {"Player", 8},
                        {"Enemy", 9},
                        {"NoPhysicInteractions", 10},
                        {"NoCollisions", 11},
                        {"Props", 12},
                        {"ZipPoint", 13},
                        {"NoRender", 14},
                        {"Ground", 15},
                        {"Climbable", 16},
                        {"Obstacle", 17}};
  for (const Case& c : cases) EXPECT_EQ(Layers::NameToLayer(world_, c.name), c.layer) << c.name;
}

TEST_F(LayerNamesTest, BadFilesAreRefusedAndChangeNothing) {
  // Pads the given names with empty ones up to 32 entries, so a case gets past the length check
  // and fails on its own fault. names({}) begins with a bracket and two quotes, and dropping those
  // three characters lets a case put a 1 in place of the first entry.
  auto names = [](std::initializer_list<const char*> first) {
    std::string text = "[";
    int written = 0;
    for (const char* n : first) text += (written++ ? ", \"" : "\"") + std::string(n) + "\"";
    for (; written < 32; ++written) text += written ? ", \"\"" : "\"\"";
    return text + "]";
  };
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {R"(["Default"])", ": expected an array of 32 layer names, got [\"Default\"]"},
      {names({"Default", "Default"}), ": layer 1: \"Default\" is already layer 0"},
      {"[1" + names({}).substr(3), ": layer 0: expected a name or \"\", got 1"},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    dir.Write("config/layers.json", c.text);
    try {
      LoadLayers(world_.data(), dir.path());
      ADD_FAILURE() << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.what(), dir.Display("config/layers.json") + c.error);
    }
    // No load succeeds in this test, so both names are ones the world had from the start; a file
    // applied in part could have overwritten them.
    EXPECT_EQ(Layers::NameToLayer(world_, "Water"), 4);
    EXPECT_EQ(Layers::LayerToName(world_, 1), "TransparentFX");
  }
  TempDataDir missing;
  EXPECT_THROW(LoadLayers(world_.data(), missing.path()), DataError);
}

}  // namespace
}  // namespace eng::test
