// The knock-back push of an enemy without a character controller, over a walled-in patch of
// walkable ground: it carries the body freely in the open and ends at the edge of the ground
// instead of through the wall beyond it.
#include "game/enemies/tasks/impact_receiver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class ImpactReceiverTest : public eng::test::WorldFixture {
 protected:
  static constexpr float kEdge = 20;  // the ground spans -20..20 on both axes

  void SetUp() override {
    eng::LogCapture quiet;
    eng::NavGeometry floor;
    floor.AddGroundQuad(-kEdge, -kEdge, kEdge, kEdge, 0);
    eng::NavMesh mesh;
    ASSERT_TRUE(mesh.BuildFromGeometry(floor, eng::NavBuildSettings{}));
    world().Service<eng::NavSystem>().SetMesh(std::move(mesh));
  }

  ImpactReceiver& Body(const eng::Vec3& at) {
    eng::GameObject& o = CreateObject("pushed");
    o.transform().SetPosition(at);
    return o.AddComponent<ImpactReceiver>();
  }
};

TEST_F(ImpactReceiverTest, APushRunsItsCourseInTheOpenAndEndsAtTheEdgeOfTheGround) {
  struct Case {
    const char* name;
    eng::Vec3 start;
    eng::Vec3 direction;
    bool reachesEdge;
  };
  // A push of 10 m/s fades over about 2 m.
  const Case cases[] = {
      {"in the open", {0, 0, 0}, {1, 0, 0}, false},
      {"away from the edge", {18.5f, 0, 0}, {-1, 0, 0}, false},
      {"toward the edge", {18.5f, 0, 0}, {1, 0, 0}, true},
      {"toward a corner", {18.5f, 0, -18.5f}, {1, 0, -1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImpactReceiver& body = Body(c.start);
    body.AddImpact(c.direction, 10);
    StepSeconds(2);
    const eng::Vec3 end = body.transform().position();
    EXPECT_LE(std::abs(end.x), kEdge);
    EXPECT_LE(std::abs(end.z), kEdge);
    EXPECT_EQ(end.y, c.start.y);
    const float travelled = eng::Vec3::Distance(end, c.start);
    if (c.reachesEdge) {
      EXPECT_LT(travelled, 1.5f) << "stopped at the edge";
      EXPECT_GT(travelled, 0.2f) << "but got there";
      EXPECT_EQ(body.impact, (eng::Vec3{})) << "a push into the wall is spent";
    } else {
      EXPECT_GT(travelled, 1.8f);
    }
    world().Destroy(body.gameObject());
  }
}

}  // namespace
}  // namespace game
