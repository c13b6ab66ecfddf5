// The turn toward where the navigation agent heads: it follows the path's heading, and without a
// path the body keeps the facing it has.
#include "game/enemies/armed/rotate_to_agent_velocity.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class RotateToAgentVelocityTest : public eng::test::WorldFixture {
 protected:
  RotateToAgentVelocityTest() {
    eng::NavGeometry floor;
    floor.AddGroundQuad(-20, -20, 20, 20, 0);
    eng::NavMesh mesh;
    EXPECT_TRUE(mesh.BuildFromGeometry(floor, eng::NavBuildSettings{}));
    world().Service<eng::NavSystem>().SetMesh(std::move(mesh));
  }
  RotateToAgentVelocity& Walker() {
    eng::GameObject& o = CreateObject("walker");
    auto& nav = o.AddComponent<eng::NavMeshAgent>();
    nav.SetUpdateRotation(false);  // only the component under test turns the body
    auto& turn = o.AddComponent<RotateToAgentVelocity>();
    turn.agent = &nav;
    return turn;
  }
};

TEST_F(RotateToAgentVelocityTest, TheBodyTurnsToThePathsHeadingAndHoldsStillWithoutOne) {
  RotateToAgentVelocity& turn = Walker();
  eng::Transform& body = turn.transform();
  Step(10);
  EXPECT_NEAR(body.forward().z, 1, 1e-5f) << "no path: no turn";
  ASSERT_TRUE(turn.agent->SetDestination({12, 0, 0}));
  float turnedAfterTenFrames = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    if (frame == 9) turnedAfterTenFrames = body.forward().x;
  }
  EXPECT_GT(turnedAfterTenFrames, 0.3f) << "it eases round";
  EXPECT_LT(turnedAfterTenFrames, 0.999f) << "rather than snapping";
  EXPECT_GT(body.forward().x, 0.99f);
  EXPECT_NEAR(body.forward().y, 0, 1e-4f);
}

}  // namespace
}  // namespace game
