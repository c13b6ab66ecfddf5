/*
 * Checks how a PathAgent follows a destination across the wall scene, from planning to arrival.
 * The fixture puts a nav mesh into the world's NavSystem first, then Spawn places an object on it
 * with a NavMeshAgent and a PathAgent. Tests set a destination, step the world and compare the
 * transform, the velocity and the plan held by the NavMeshAgent. The walks start at x = 16, inside
 * the gap between x = 12 and x = 20, so the way north is open.
 */
#include "engine/nav/path_agent.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "tests/engine/nav/nav_test_scenes.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

class PathAgentTest : public test::WorldFixture {
 protected:
  PathAgentTest() {
    LogCapture quiet;
    NavMesh mesh;
    EXPECT_TRUE(mesh.BuildFromGeometry(test::WallScene(), test::SmallTiles()));
    world().Service<NavSystem>().SetMesh(std::move(mesh));
  }

  // The NavMeshAgent goes on before the PathAgent, which logs an error when it is added without
  // one. One step runs before the agent is handed back.
  PathAgent& Spawn(const Vec3& at) {
    GameObject& object = CreateObject("mob");
    object.transform().SetPosition(at);
    object.AddComponent<NavMeshAgent>();
    PathAgent& agent = object.AddComponent<PathAgent>();
    Step();
    return agent;
  }
};

TEST_F(PathAgentTest, AChaseReplansOnlyWhenTheTargetMovesAndArrivesUnderItsMaxSpeed) {
  PathAgent& agent = Spawn({16, 0, -10});
  agent.SetMaxSpeed(5);
  float fastest = 0;
  Vec3 target{16, 0, 4};
  agent.SetDestination(target);
  const Vec3 planned = agent.navAgent()->destination();
  // The target creeps by less than the repath distance: the plan stands.
  for (int i = 0; i < 10; ++i) {
    // Ten creeps of 0.02 m add up to 0.2 m, so the agent's own destination moves on while the
    // NavMeshAgent's stays as planned.
    target.x += 0.02f;
    agent.SetDestination(target);
    Step();
    fastest = std::max(fastest, agent.velocity().Magnitude());
  }
  EXPECT_EQ(agent.navAgent()->destination(), planned);
  EXPECT_EQ(agent.destination(), target);
  // A real move is planned at once.
  target = {12, 0, 6};
  agent.SetDestination(target);
  // Read before the next Step, so the new plan has to be made inside SetDestination.
  EXPECT_NEAR(agent.navAgent()->destination().x, 12, 0.1f);
  ASSERT_TRUE(RunUntil(
      [&] {
        fastest = std::max(fastest, agent.velocity().Magnitude());
        return agent.ReachedDestination();
      },
      600));
  EXPECT_LE(fastest, 5.0f + 1e-3f);
  // The lower bound keeps the speed limit check from passing on an agent that hardly moves.
  EXPECT_GT(fastest, 4.0f);
}

TEST_F(PathAgentTest, WithMovementOffTheObjectIsLeftToOthersAndTheWalkResumesFromThere) {
  PathAgent& agent = Spawn({16, 0, -10});
  agent.SetDestination({16, 0, 8});
  Step(20);
  agent.SetCanMove(false);
  Transform& body = agent.transform();
  const Vec3 held = body.position();
  Step(20);
  // Compared exactly: while movement is off the agent may not write the position, not even by a
  // rounding error.
  EXPECT_EQ(body.position(), held);
  EXPECT_EQ(agent.velocity(), (Vec3{}));
  EXPECT_FALSE(agent.ReachedDestination());
  // A knock-back carries the body sideways meanwhile.
  body.SetPosition(held + Vec3{2, 0, 0});
  Step(5);
  EXPECT_EQ(body.position(), (held + Vec3{2, 0, 0}));
  agent.SetCanMove(true);
  ASSERT_TRUE(RunUntil([&] { return agent.ReachedDestination(); }, 600));
  EXPECT_LT(Vec3::Distance(body.position(), {16, 0, 8}), 0.3f);
}

TEST_F(PathAgentTest, AStoppedAgentBrakesAndHoldsItsPathUntilLetGo) {
  PathAgent& agent = Spawn({16, 0, -10});
  agent.SetDestination({16, 0, 8});
  Step(30);
  agent.SetStopped(true);
  Step(60);  // time to brake
  const Vec3 at = agent.transform().position();
  Step(10);
  EXPECT_LT(Vec3::Distance(agent.transform().position(), at), 0.01f);
  EXPECT_TRUE(agent.isStopped());
  agent.SetStopped(false);
  // No destination is set again here, so arriving proves that the stop kept the old one.
  ASSERT_TRUE(RunUntil([&] { return agent.ReachedDestination(); }, 600));
}

TEST_F(PathAgentTest, WithoutANavMeshAgentItSaysSoAndDoesNothing) {
  GameObject& object = CreateObject("lonely");
  PathAgent& agent = object.AddComponent<PathAgent>();
  // The one error comes from adding the component; the calls below must then be harmless.
  EXPECT_EQ(log().Count(LogLevel::Error), 1u);
  agent.SetDestination({1, 0, 1});
  agent.SetCanMove(false);
  EXPECT_FALSE(agent.ReachedDestination());
  EXPECT_EQ(agent.velocity(), (Vec3{}));
}

}  // namespace
}  // namespace eng
