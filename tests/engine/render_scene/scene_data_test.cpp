// The renderer components as scene files place them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/data_error.h"
#include "engine/data/json_scenes.h"
#include "engine/render_scene/figure_renderer.h"
#include "engine/render_scene/mesh_renderer.h"
#include "engine/render_scene/render_scene.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Each test writes a small data folder to disk and loads it through the JSON scene path, so the
// renderer fields are parsed from text in a real file. SetUp makes the folder and Scene adds the
// one scene, loads it and runs a frame.
class SceneDataTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    // The process id and the test name go into the path, so tests running at the same time in
    // separate processes do not share a folder.
    dir_ = fs::temp_directory_path() /
           ("sf_render_scene_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "scenes");
    // The build list holds one scene, "street", which is why Scene can load it as index 0.
    std::ofstream(dir_ / "scenes" / "build.json") << R"(["street"])";
  }
  void TearDown() override {
    WorldFixture::TearDown();
    fs::remove_all(dir_);
  }
  void Scene(const std::string& objects) {
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before InstallJsonScenes is given the folder.
    std::ofstream(dir_ / "scenes" / "street.json") << R"({"objects": [)" << objects << "]}";
    InstallJsonScenes(world(), dir_);
    world().LoadScene(0);
    Step();
  }
  fs::path dir_;
};

TEST_F(SceneDataTest, RenderersAndSettingsLoadWithTheirFields) {
  Scene(R"(
    {"name": "Settings", "components": [{"type": "Eng.RenderSettings",
      "fields": {"fogStartDistance": 150, "fogEndDistance": 300, "fogColor": "#ff000080"}}]},
    {"name": "Tower", "components": [{"type": "Eng.MeshRenderer", "fields": {
      "shape": "Cylinder", "color": [0, 0.5, 1, 1], "size": [4, 80, 4], "offset": [0, 40, 0],
      "castShadow": true}}]},
    {"name": "Hero", "components": [{"type": "Eng.FigureRenderer", "fields": {"height": 2}}]})");
  const RenderScene& scene = world().Service<RenderScene>();
  EXPECT_FLOAT_EQ(scene.environment().fogStartDistance, 150);
  // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, so about 0.502 once divided
  // by 255.
  EXPECT_NEAR(scene.environment().fogColor.a, 128 / 255.0f, 1e-3f);
  ASSERT_EQ(scene.meshes().size(), 1u);
  const MeshRenderer& tower = scene.meshes()[0];
  EXPECT_EQ(tower.shape(), PrimitiveShape::Cylinder);
  EXPECT_EQ(tower.size(), (Vec3{4, 80, 4}));
  EXPECT_TRUE(tower.castShadow());
  // The cylinder is 80 high and its centre is offset by 40, so its top is at 40 + 80 / 2 = 80.
  EXPECT_NEAR(tower.WorldBounds().Max().y, 80, 1e-4f);
  ASSERT_EQ(scene.figures().size(), 1u);
  EXPECT_FLOAT_EQ(scene.figures()[0].height(), 2);
}

TEST_F(SceneDataTest, AnUnknownShapeIsADataErrorNamingTheFile) {
  try {
    Scene(R"({"name": "Tower", "components": [{"type": "Eng.MeshRenderer",
               "fields": {"shape": "Pyramid"}}]})");
    ADD_FAILURE() << "loaded";
  } catch (const DataError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("street.json"), std::string::npos) << text;
    EXPECT_NE(text.find("shape"), std::string::npos) << text;
    EXPECT_NE(text.find("Pyramid"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace eng
