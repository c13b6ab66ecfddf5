// Each world reads the data set it was given: a world of its own starts with nothing loaded but
// the built-in layer names, and a world that shares another's set sees what that one loaded (and
// keeps it alive).
#include "engine/core/data_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "tests/engine/data/test_types.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

class DataSetTest : public ::testing::Test {
 protected:
  DataSetTest() {
    dir.Write("assets/bomb.json", R"({"type": "Test.Gadget", "name": "Bomb"})");
    dir.Write("templates/Box.json", R"({"components": [{"type": "Test.Marker"}]})");
  }
  // Loads the directory and a layer name into world's set.
  void Load(World& world) const {
    Layers::Set(world, 12, "Props");
    Assets::SetDataDir(world, dir.path());
    Templates::SetDataDir(world, dir.path());
  }

  TempDataDir dir;
};

TEST_F(DataSetTest, AWorldOfItsOwnSeesNothingAnotherLoaded) {
  World loaded;
  Load(loaded);
  World fresh;
  EXPECT_EQ(Layers::NameToLayer(fresh, "Props"), -1);
  EXPECT_EQ(Layers::NameToLayer(fresh, "Water"), 4)
      << "the built-in names are there from the start";
  EXPECT_FALSE(Templates::Exists(fresh, "Box"));
  EXPECT_EQ(Assets::IndexedCount(fresh), 0u);
  EXPECT_EQ(Assets::IndexedCount(loaded), 1u);
  {
    LogCapture log;
    EXPECT_EQ(Assets::Load<Gadget>(fresh, "Bomb"), nullptr);
    EXPECT_TRUE(log.Contains("settings asset \"Bomb\" not found"));
  }
  Layers::Set(fresh, 12, "Sky");
  EXPECT_EQ(Layers::NameToLayer(loaded, "Props"), 12) << "the other world's names stay its own";
  EXPECT_EQ(Layers::NameToLayer(loaded, "Sky"), -1);
}

TEST_F(DataSetTest, ASharingWorldSeesTheSameAssetsAndOutlivesTheWorldThatLoadedThem) {
  auto loaded = std::make_unique<World>();
  Load(*loaded);
  Gadget* bomb = Assets::Load<Gadget>(*loaded, "Bomb");
  ASSERT_NE(bomb, nullptr);
  bomb->level = 9;  // run-time state the run keeps
  World scratch(loaded->sharedData());
  EXPECT_EQ(&scratch.data(), &loaded->data());
  EXPECT_EQ(Layers::NameToLayer(scratch, "Props"), 12);
  EXPECT_EQ(Assets::Load<Gadget>(scratch, "Bomb"), bomb);
  GameObject* box = Templates::Instantiate(scratch, "Box", Vec3::zero, Quat::identity);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(&box->world(), &scratch) << "a template is made in the world asked";
  loaded.reset();
  ASSERT_NE(Assets::Load<Gadget>(scratch, "Bomb"), nullptr);
  EXPECT_EQ(Assets::Load<Gadget>(scratch, "Bomb")->level, 9);
}

}  // namespace
}  // namespace eng::test
