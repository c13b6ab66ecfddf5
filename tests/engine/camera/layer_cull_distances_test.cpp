// Per-layer draw distances placed on a camera in data: what the camera is handed, when, and the
// values that fail the load.
#include "engine/camera/layer_cull_distances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "tests/support/json_tree.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

class LayerCullDistancesTest : public WorldFixture {
 protected:
  GameObject& Build(const std::string& json) { return BuildTree(world(), json, "rig.json"); }
  std::string BuildError(const std::string& json) {
    return BuildTreeError(world(), json, "rig.json");
  }
  // The distances are indexed by layer number, so the name is first looked up in the camera's own
  // world.
  static float At(const Camera& camera, std::string_view layer) {
    return camera
        .layerCullDistances()[static_cast<std::size_t>(Layers::NameToLayer(camera.world(), layer))];
  }
};

// Water works out at 60 * 1.5 = 90, a value that differs from the written 60 and so shows whether
// the multiplier was applied.
constexpr const char* kRig = R"({"name": "Main Camera", "tag": "MainCamera", "components": [
    {"type": "Eng.Camera"},
    {"type": "Eng.LayerCullDistances", "fields": {
      "distances": [{"layer": "Water", "distance": 60}, {"layer": "UI", "distance": 0}],
      "distanceMultiplier": 1.5}}]})";

TEST_F(LayerCullDistancesTest, TheCameraGetsTheDistancesTimesTheMultiplierOnlyOnRefresh) {
  GameObject& rig = Build(kRig);
  Camera& camera = *rig.GetComponent<Camera>();
  auto& culling = *rig.GetComponent<LayerCullDistances>();
  EXPECT_FLOAT_EQ(At(camera, "Water"), 90) << "handed over when enabled";
  EXPECT_FLOAT_EQ(At(camera, "UI"), 0) << "0 stays no limit";
  EXPECT_FLOAT_EQ(At(camera, "Default"), 0) << "an unlisted layer has no limit";

  // This is a plain field, so writing it tells the camera nothing; only the refresh below
  // multiplies again, giving 60 * 1 = 60.
  culling.distanceMultiplier = 1;
  EXPECT_FLOAT_EQ(At(camera, "Water"), 90) << "a new multiplier waits for the refresh";
  culling.Refresh();
  EXPECT_FLOAT_EQ(At(camera, "Water"), 60);

  // Disabling takes the limits back from the camera, not just stops updating them.
  culling.SetEnabled(false);
  EXPECT_FLOAT_EQ(At(camera, "Water"), 0) << "switched off, the camera draws every layer fully";
  // Enabling hands the distances over again without a refresh, using the current multiplier of 1,
  // hence 60 and not the first 90.
  culling.SetEnabled(true);
  EXPECT_FLOAT_EQ(At(camera, "Water"), 60);
}

TEST_F(LayerCullDistancesTest, AMultiplierThatIsNoDistanceLeavesTheCameraAsItWas) {
  GameObject& rig = Build(kRig);
  Camera& camera = *rig.GetComponent<Camera>();
  auto& culling = *rig.GetComponent<LayerCullDistances>();
  // Zero and negative values, NaN and infinity all fail to give a usable distance. NaN needs its
  // own case because a simple "less than or equal to zero" test lets it through.
  for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
    SCOPED_TRACE(bad);
    culling.distanceMultiplier = bad;
    // The log is not cleared between rounds, so the count is taken just before the refresh to
    // prove that each bad value brings exactly one warning.
    const std::size_t warnings = log().Count(LogLevel::Warning);
    culling.Refresh();
    // The camera keeps the 90 from when the rig was enabled, even after several refused refreshes
    // in a row.
    EXPECT_FLOAT_EQ(At(camera, "Water"), 90);
    EXPECT_EQ(log().Count(LogLevel::Warning), warnings + 1);
  }
}

TEST_F(LayerCullDistancesTest, AnUnknownLayerOrANegativeDistanceFailsTheLoad) {
  struct Case {
    const char* entry;
    const char* problem;
  };
  // The layer names are checked against the known layers at load time, so a misspelt one stops the
  // load and is quoted in the error.
  const Case cases[] = {
      {R"({"layer": "Rooftops", "distance": 10})", "Rooftops"},
      {R"({"layer": "", "distance": 10})", "layer"},
      {R"({"layer": "Water", "distance": -5})", "distance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Puts the single entry into an otherwise complete rig with its camera, so that the entry is
    // what the load stumbles over. The error must name the source and the list as well as the
    // problem.
    const std::string error =
        BuildError(std::string(R"({"name": "Cam", "components": [{"type": "Eng.Camera"},
        {"type": "Eng.LayerCullDistances", "fields": {"distances": [)") +
                   c.entry + "]}}]}");
    EXPECT_NE(error.find("rig.json"), std::string::npos) << error;
    EXPECT_NE(error.find("distances"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace eng::test
