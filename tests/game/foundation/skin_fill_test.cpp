/*
 * Checks the component that raises a shader fill value from 0.4 toward 6. The tests build a
 * renderer and the component in a fixture world, step frames, and compare the component's own
 * value with the one read back from the renderer's shader floats. The renderer may sit on the
 * component's own object or be assigned from another one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/render_scene/figure_renderer.h"
#include "engine/render_scene/mesh_renderer.h"
#include "game/foundation/effects/ruvo_skitter_fill.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

class SkinFillTest : public eng::test::WorldFixture {
 protected:
  void TearDown() override {
    // The first test leaves the scale at 0, so it is put back before the base teardown.
    eng::Time::SetTimeScale(world(), 1);
    WorldFixture::TearDown();
  }
  static float FillOf(const eng::Component& renderer) {
    float value = -1;
    const auto* figure = dynamic_cast<const eng::FigureRenderer*>(&renderer);
    const auto* mesh = dynamic_cast<const eng::MeshRenderer*>(&renderer);
    // Pass a figure or mesh renderer: with another type both casts give null and the mesh branch
    // dereferences it.
    const eng::ShaderFloats& floats = figure ? figure->shaderFloats() : mesh->shaderFloats();
    floats.TryGet(eng::kFillHeightProperty, value);
    return value;
  }
};

TEST_F(SkinFillTest, FillsInRealTimeEvenWhileTheGameIsPaused) {
  eng::GameObject& skin = CreateObject("Skin");
  eng::FigureRenderer& figure = skin.AddComponent<eng::FigureRenderer>();
  RuvoSkitterFill& fill = skin.AddComponent<RuvoSkitterFill>();
  EXPECT_EQ(fill.currentValue(), 0.4f);
  eng::Time::SetTimeScale(world(), 0);
  Step(60);
  // 60 steps each covering 1/60 of what is left: 6 - 5.6 * (59/60)^60.
  const float expected = 6 - 5.6f * std::pow(59.0f / 60.0f, 60.0f);
  EXPECT_NEAR(fill.currentValue(), expected, 1e-3f);
  EXPECT_NEAR(FillOf(figure), expected, 1e-3f);
  Step(600);
  // After 660 steps the gap is 5.6 * (59/60)^660, about 0.0001.
  EXPECT_NEAR(FillOf(figure), 6, 1e-3f);
}

TEST_F(SkinFillTest, ReenablingStartsAgainFromTheLowValue) {
  eng::GameObject& skin = CreateObject("Skin");
  eng::FigureRenderer& figure = skin.AddComponent<eng::FigureRenderer>();
  RuvoSkitterFill& fill = skin.AddComponent<RuvoSkitterFill>();
  Step(30);
  ASSERT_GT(fill.currentValue(), 2);
  skin.SetActive(false);
  skin.SetActive(true);
  EXPECT_EQ(fill.currentValue(), 0.4f);
  Step();
  // One step from 0.4 adds 5.6 / 60, giving about 0.49.
  EXPECT_LT(FillOf(figure), 0.6f);
}

TEST_F(SkinFillTest, ASetRendererElsewhereIsFilledAndAFastSpeedStopsAtTheTop) {
  eng::GameObject& body = CreateObject("Body");
  eng::MeshRenderer& mesh = body.AddComponent<eng::MeshRenderer>();
  eng::GameObject& driver = CreateObject("Driver");
  // Inactive while being wired, so renderer and speed are set before it first runs.
  driver.SetActive(false);
  RuvoSkitterFill& fill = driver.AddComponent<RuvoSkitterFill>();
  fill.skinRenderer = &mesh;
  fill.speed = 1000;  // a whole step at once, never past the top
  driver.SetActive(true);
  Step();
  EXPECT_EQ(FillOf(mesh), 6);
}

TEST_F(SkinFillTest, WithoutAnyRendererItRunsAndDrawsNothing) {
  RuvoSkitterFill& fill = CreateObject("Bare").AddComponent<RuvoSkitterFill>();
  Step(10);
  EXPECT_GT(fill.currentValue(), 0.4f);
}

}  // namespace
}  // namespace game::test
