/*
 * Checks how environment and quality values reach the world's RenderScene. A RenderSettings
 * component writes its environment there when it becomes live, and on each later SetValues while
 * live. Quality is set on the scene itself, which brings it into range, warns about corrections
 * and counts real changes.
 */
#include "engine/render_scene/render_settings.h"

#include <gtest/gtest.h>

#include "engine/render_scene/render_scene.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

class RenderSettingsTest : public test::WorldFixture {};

TEST_F(RenderSettingsTest, EnablingWritesTheSceneValuesIntoTheWorld) {
  GameObject& o = CreateObject("Settings");
  // Switched off before the component is added, so that adding it does not already write its
  // values into the world.
  o.SetActive(false);
  RenderSettings& settings = o.AddComponent<RenderSettings>();
  Environment env;
  env.fogStartDistance = 150;
  env.fogEndDistance = 300;
  env.fogColor = Color::red;
  settings.SetValues(env);
  // Not live yet: the world keeps its own values.
  EXPECT_FLOAT_EQ(world().Service<RenderScene>().environment().fogStartDistance, 100);

  o.SetActive(true);
  const Environment& live = world().Service<RenderScene>().environment();
  EXPECT_FLOAT_EQ(live.fogStartDistance, 150);
  EXPECT_FLOAT_EQ(live.fogEndDistance, 300);
  EXPECT_EQ(live.fogColor, Color::red);

  env.fog = false;
  settings.SetValues(env);  // live: writes through
  EXPECT_FALSE(world().Service<RenderScene>().environment().fog);
}

struct QualityCase {
  const char* what;
  RenderQuality in;
  RenderQuality out;
  bool warns;
};

TEST_F(RenderSettingsTest, QualityValuesAreBroughtIntoRangeWithAWarning) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Expected rules: scale stays within 0.25 to 2 and becomes 1 when it is not a number, 2 samples
  // go up to 4 and negative ones to 0, and detail stays within 0 to 4.
  const QualityCase cases[] = {
      {"in range", {0.5f, 4, 2}, {0.5f, 4, 2}, false},
      {"scale too small", {0.1f, 0, 0}, {0.25f, 0, 0}, true},
      {"scale too large", {3, 0, 0}, {2, 0, 0}, true},
      {"scale not a number", {nan, 0, 0}, {1, 0, 0}, true},
      {"two samples", {1, 2, 0}, {1, 4, 0}, true},
      {"negative samples", {1, -4, 0}, {1, 0, 0}, true},
      {"detail dropped too far", {1, 0, 9}, {1, 0, 4}, true},
      {"negative detail", {1, 0, -1}, {1, 0, 0}, true},
  };
  for (const QualityCase& c : cases) {
    // Each case counts its own warnings only; the quality set by the case before stays in place.
    log().Clear();
    RenderScene& scene = world().Service<RenderScene>();
    scene.SetQuality(c.in);
    EXPECT_EQ(scene.quality(), c.out) << c.what;
    EXPECT_EQ(log().Count(LogLevel::Warning), c.warns ? 1u : 0u) << c.what;
  }
}

TEST_F(RenderSettingsTest, OnlyARealChangeCountsAsANewQuality) {
  RenderScene& scene = world().Service<RenderScene>();
  const std::size_t start = scene.qualityVersion();
  // Default values equal what a new scene starts with, so the version must stand still.
  scene.SetQuality(RenderQuality{});  // the same as before
  EXPECT_EQ(scene.qualityVersion(), start);
  scene.SetQuality({1, 4, 0});
  // Measured from the starting version, so the test does not depend on its absolute value.
  EXPECT_EQ(scene.qualityVersion(), start + 1);
}

}  // namespace
}  // namespace eng
