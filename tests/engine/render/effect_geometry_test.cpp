#include "engine/render/effect_geometry.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/render/view_camera.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

class EffectGeometryTest : public test::WorldFixture {
 protected:
  // A camera at the origin looking along +z.
  void Begin() { geometry_.Begin(ViewCamera{}.ViewMatrix(), Vec3::zero); }
  Vec3 At(std::size_t i) const {
    const EffectVertex& v = geometry_.vertices()[i];
    return {v.x, v.y, v.z};
  }
  EffectGeometry geometry_;
};

TEST_F(EffectGeometryTest, ParticlesAreSquaresFacingTheCamera) {
  GameObject& o = CreateObject("Sparks");
  o.transform().SetPosition({0, 0, 10});
  ParticleSystem& p = o.AddComponent<ParticleSystem>();
  p.SetStartSize(2);
  p.SetStartSpeed(0);
  p.Emit(3);
  Begin();
  geometry_.AddParticles(p);
  ASSERT_EQ(geometry_.quadCount(), 3u);
  // Flat toward the eye (all corners at the same depth), as wide as the particle.
  float minX = 1e9f, maxX = -1e9f;
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(At(i).z, At(0).z, 1e-4f);
    minX = std::min(minX, At(i).x);
    maxX = std::max(maxX, At(i).x);
  }
  EXPECT_NEAR(maxX - minX, 2, 1e-4f);
}

TEST_F(EffectGeometryTest, ALineIsARibbonNarrowingFromStartToEnd) {
  LineRenderer& line = CreateObject("Web").AddComponent<LineRenderer>();
  const Vec3 points[] = {{-5, 0, 10}, {0, 0, 10}, {5, 0, 10}};
  line.SetPositions(points);
  line.SetWidths(2, 0.5f);
  line.SetColors(Color::white, Color::red);
  Begin();
  geometry_.AddLine(line);
  ASSERT_EQ(geometry_.quadCount(), 2u);
  // Across the line and the line of sight: the ribbon spreads up and down here.
  EXPECT_NEAR(std::fabs(At(0).y), 1, 1e-4f);      // start: half of width 2
  EXPECT_NEAR(std::fabs(At(7).y), 0.25f, 1e-4f);  // end of the second segment: half of 0.5
  const EffectVertex& last = geometry_.vertices()[7];
  EXPECT_FLOAT_EQ(last.g, 0);  // the end colour
  // Ribbons sample the solid middle of the disc.
  EXPECT_FLOAT_EQ(last.u, 0.5f);
}

TEST_F(EffectGeometryTest, BeginForgetsTheLastFrame) {
  LineRenderer& line = CreateObject("Web").AddComponent<LineRenderer>();
  const Vec3 points[] = {{0, 0, 5}, {1, 0, 5}};
  line.SetPositions(points);
  Begin();
  geometry_.AddLine(line);
  Begin();
  EXPECT_EQ(geometry_.quadCount(), 0u);
}

}  // namespace
}  // namespace eng
