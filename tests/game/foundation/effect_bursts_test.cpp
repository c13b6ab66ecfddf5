// The one-shot bursts the game places unturned at a hit, a slam or a leap, from the shipped
// templates: each must spray all around its point. A burst that keeps a narrow cone sends every
// spark the same way across the city whatever was hit, and a fast one flies into the camera.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/templates.h"
#include "engine/fx/particle_system.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

class EffectBurstsTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override { eng::Templates::SetDataDir(world(), SF_TEST_DATA_DIR); }
};

// Signs of the sparks' headings along each world axis, over the whole burst.
struct Spread {
  bool xPos = false, xNeg = false, yPos = false, yNeg = false, zPos = false, zNeg = false;
  int count = 0;
};

Spread SpreadOf(const eng::ParticleSystem& system) {
  Spread s;
  for (const eng::Particle& p : system.particles()) {
    ++s.count;
    s.xPos |= p.velocity.x > 0;
    s.xNeg |= p.velocity.x < 0;
    s.yPos |= p.velocity.y > 0;
    s.yNeg |= p.velocity.y < 0;
    s.zPos |= p.velocity.z > 0;
    s.zNeg |= p.velocity.z < 0;
  }
  return s;
}

TEST_F(EffectBurstsTest, EveryPlacedBurstSpraysAllAroundItsPoint) {
  // Combo hits and hit sparks (placed unturned at the struck body), the point-jump burst and
  // the special slam's burst (placed at the hero's feet).
  for (const char* name : {"ComboHitBurst", "HitSpark", "PointJumpBurst", "SpecialBurst"}) {
    SCOPED_TRACE(name);
    const eng::TemplateRef burst = eng::Templates::Find(world(), name);
    ASSERT_TRUE(burst);
    eng::GameObject* made = eng::Templates::InstantiateAt(world(), burst, {10, 1, -20});
    ASSERT_NE(made, nullptr);
    Step();
    const auto* system = made->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    const Spread s = SpreadOf(*system);
    ASSERT_GT(s.count, 4);
    EXPECT_TRUE(s.xPos && s.xNeg) << "sparks only to one side along x";
    EXPECT_TRUE(s.yPos && s.yNeg) << "sparks only up or only down";
    EXPECT_TRUE(s.zPos && s.zNeg) << "sparks only to one side along z";
  }
}

}  // namespace
}  // namespace game::test
