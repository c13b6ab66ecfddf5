/*
 * Runs navigation agents in a small world with a wall and checks what game code sees: where the
 * object goes, when path state changes, and how agents join and leave the crowd. The fixture gives
 * the world's NavSystem a baked mesh before a test body starts, so an agent spawned on it is
 * placed at once. A test then requests a destination, lets Step or RunUntil move the frames on,
 * and compares the agent's own position with its object's.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/transform.h"
#include "engine/data/type_registry.h"
#include "engine/nav/nav_system.h"
#include "tests/engine/nav/nav_test_scenes.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

// EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and would not
// compile in a function that returns a mesh.
NavMesh WallMesh() {
  LogCapture quiet;
  NavMesh mesh;
  EXPECT_TRUE(mesh.BuildFromGeometry(test::WallScene(), test::SmallTiles()));
  return mesh;
}

class NavMeshAgentTest : public test::WorldFixture {
 protected:
  // Although nav_ is declared below, its initializer runs before this body, and the base fixture
  // that supplies world() is built before both.
  NavMeshAgentTest() { nav_.SetMesh(WallMesh()); }

  NavMeshAgent& SpawnAgent(const Vec3& at, const char* name = "walker") {
    GameObject& object = CreateObject(name);
    // The position comes before the component, because the agent takes its place on the mesh from
    // the object as it is added.
    object.transform().SetPosition(at);
    return object.AddComponent<NavMeshAgent>();
  }

  NavSystem& nav_ = world().Service<NavSystem>();
};

TEST_F(NavMeshAgentTest, WalksItsObjectRoundTheWallAndFacesWhereItGoes) {
  NavMeshAgent& agent = SpawnAgent({0, 0, -8});
  ASSERT_TRUE(agent.isOnNavMesh());
  agent.SetSpeed(6);
  ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
  // The request is merely accepted here; the path is worked out during a step, so the agent is
  // pending and must not count as arrived meanwhile.
  EXPECT_TRUE(agent.pathPending());
  EXPECT_FALSE(agent.ReachedDestination());

  Transform& body = agent.transform();
  int facedTheWay = 0;
  const bool arrived = RunUntil(
      [&] {
        const Vec3 p = body.position();
        if (std::fabs(p.z) < 0.5f) {
          EXPECT_GT(p.x, test::kWallEndX);
        }
        const Vec3 v = agent.velocity();
        // Direction is judged above 3 m/s, half the set speed, and without its vertical part; a
        // dot product over 0.9 means within about 26 degrees.
        if (v.Magnitude() > 3) {
          const Vec3 flat = Vec3{v.x, 0, v.z}.Normalized();
          if (Vec3::Dot(body.forward(), flat) > 0.9f) ++facedTheWay;
        }
        return agent.ReachedDestination();
      },
      600);
  ASSERT_TRUE(arrived);
  EXPECT_LT(Vec3::Distance(body.position(), {0, 0, 8}), 0.05f);
  EXPECT_EQ(body.position(), agent.nextPosition());
  EXPECT_FALSE(agent.hasPath());
  EXPECT_GT(facedTheWay, 200);  // most of the walk, after turning on the spot at the start
}

// Records what game code sees of the agent in Update and in LateUpdate of the first frame.
class Chaser : public Component {
 public:
  void Update() override {
    // Asks again on later frames until a request is accepted, then reads the pending state before
    // the crowd has stepped.
    if (!asked) asked = agent->SetDestination({-10, 0, -4});
    pendingInUpdate = agent->pathPending();
  }
  void LateUpdate() override {
    pendingInLate = agent->pathPending();
    movedByLate = agent->transform().position().z > -10.0f + 1e-4f;
  }
  NavMeshAgent* agent = nullptr;
  // The flags start at the opposite of what the test expects, so a hook that does not run makes it
  // fail.
  bool asked = false, pendingInUpdate = false, pendingInLate = true, movedByLate = false;
};

TEST_F(NavMeshAgentTest, CrowdStepsBetweenUpdateAndLateUpdate) {
  NavMeshAgent& agent = SpawnAgent({-10, 0, -10});
  Chaser& chaser = agent.gameObject().AddComponent<Chaser>();
  chaser.agent = &agent;
  Step();
  ASSERT_TRUE(chaser.asked);
  EXPECT_TRUE(chaser.pendingInUpdate);
  EXPECT_FALSE(chaser.pendingInLate);
  EXPECT_TRUE(chaser.movedByLate);
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsTheObjectAndResumes) {
  NavMeshAgent& agent = SpawnAgent({16, 0, -10});
  ASSERT_TRUE(agent.SetDestination({16, 0, 10}));
  Step(30);
  agent.SetStopped(true);
  // These 60 frames let the agent brake before its resting place is noted; the next 30 must then
  // move it less than 1 mm.
  Step(60);
  const Vec3 held = agent.transform().position();
  Step(30);
  EXPECT_LT(Vec3::Distance(agent.transform().position(), held), 1e-3f);
  // Stopping keeps the path, so SetStopped(false) is enough to go on without a new request.
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.ReachedDestination());
  agent.SetStopped(false);
  EXPECT_TRUE(RunUntil([&] { return agent.ReachedDestination(); }, 600));
}

TEST_F(NavMeshAgentTest, WithoutSyncTheObjectStaysAndSyncPullsTheAgentBack) {
  NavMeshAgent& agent = SpawnAgent({16, 0, -10});
  agent.SetUpdatePosition(false);
  ASSERT_TRUE(agent.SetDestination({16, 0, 10}));
  const Vec3 start = agent.transform().position();
  Step(60);
  EXPECT_EQ(agent.transform().position(), start);
  EXPECT_GT(Vec3::Distance(agent.nextPosition(), start), 1.0f);

  // The object is where the game wants it; the agent resumes from there rather than dragging
  // the object to where it wandered alone.
  agent.SetUpdatePosition(true);
  Step();
  EXPECT_LT(Vec3::Distance(agent.nextPosition(), start), 0.2f);
  EXPECT_EQ(agent.transform().position(), agent.nextPosition());
  EXPECT_TRUE(RunUntil([&] { return agent.ReachedDestination(); }, 600));
  EXPECT_LT(Vec3::Distance(agent.transform().position(), {16, 0, 10}), 0.05f);
}

TEST_F(NavMeshAgentTest, MovingTheObjectWarpsTheAgentAndKeepsItsDestination) {
  NavMeshAgent& agent = SpawnAgent({-10, 0, -10});
  ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
  Step(30);
  agent.transform().SetPosition({16, 0, 4});  // past the wall, by teleport
  // The move is noticed during the next step; no second SetDestination follows, so arrival proves
  // the old goal was kept.
  Step();
  EXPECT_LT(Vec3::Distance(agent.nextPosition(), {16, 0, 4}), 0.2f);
  // From there the way is short: about 17 m at 3.5 m/s.
  EXPECT_TRUE(RunUntil([&] { return agent.ReachedDestination(); }, 400));
  EXPECT_LT(Vec3::Distance(agent.transform().position(), {0, 0, 8}), 0.05f);
}

TEST_F(NavMeshAgentTest, DisabledOrInactiveAgentsLeaveTheCrowd) {
  NavMeshAgent& agent = SpawnAgent({-10, 0, -10});
  ASSERT_EQ(nav_.crowd()->ActiveCount(), 1);
  agent.SetEnabled(false);
  EXPECT_EQ(nav_.crowd()->ActiveCount(), 0);
  EXPECT_FALSE(agent.isOnNavMesh());
  // Moved while out of the crowd: enabling must place the agent where the object is now, not where
  // it left.
  agent.transform().SetPosition({10, 0, 10});
  agent.SetEnabled(true);
  EXPECT_EQ(nav_.crowd()->ActiveCount(), 1);
  EXPECT_LT(Vec3::Distance(agent.nextPosition(), {10, 0, 10}), 0.2f);

  agent.gameObject().SetActive(false);
  EXPECT_EQ(nav_.crowd()->ActiveCount(), 0);
  agent.gameObject().SetActive(true);
  EXPECT_EQ(nav_.crowd()->ActiveCount(), 1);

  world().Destroy(agent.gameObject());
  Step();
  EXPECT_EQ(nav_.crowd()->ActiveCount(), 0);
  EXPECT_EQ(nav_.agentCount(), 0);
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshWarnsOnceAndCanBeWarpedOn) {
  NavMeshAgent& agent = SpawnAgent({0, 0, 60}, "lost");
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_TRUE(log().Contains("NavMeshAgent on \"lost\": no navigation mesh near"));
  // Counted after spawning, so the two refused requests below must add one warning between them.
  const size_t warnings = log().Count(LogLevel::Warning);
  EXPECT_FALSE(agent.SetDestination({0, 0, 8}));
  EXPECT_FALSE(agent.SetDestination({0, 0, 8}));
  EXPECT_EQ(log().Count(LogLevel::Warning), warnings + 1);
  EXPECT_FALSE(agent.ReachedDestination());

  ASSERT_TRUE(agent.Warp({-10, 0, -10}));
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_LT(Vec3::Distance(agent.transform().position(), {-10, 0, -10}), 0.05f);
  EXPECT_TRUE(agent.SetDestination({-10, 0, -5}));
}

TEST_F(NavMeshAgentTest, AgentsEnabledBeforeTheMeshArePlacedWhenItComes) {
  nav_.SetMesh(NavMesh{});
  NavMeshAgent& agent = SpawnAgent({-10, 0, -10});
  EXPECT_FALSE(agent.isOnNavMesh());
  // Setting a mesh places waiting agents at once; no frame runs before the check.
  nav_.SetMesh(WallMesh());
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.SetDestination({-10, 0, -5}));
  EXPECT_TRUE(RunUntil([&] { return agent.ReachedDestination(); }, 300));
}

TEST_F(NavMeshAgentTest, SamplePositionUsesTheWorldsMesh) {
  NavHit hit;
  ASSERT_TRUE(NavSystem::SamplePosition(world(), {3, 1, -8}, 2, hit));
  EXPECT_NEAR(hit.position.y, 0, 0.02f);
  EXPECT_FALSE(NavSystem::SamplePosition(world(), {3, 1, 60}, 2, hit));
}

TEST(NavMeshAgentTypeTest, IsRegisteredForTemplatesAndScenes) {
  const TypeInfo* type = TypeRegistry::Find("Eng.NavMeshAgent");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->IsA("Eng.Component"));
  ASSERT_FALSE(type->IsAbstract());
  const std::unique_ptr<Object> made = type->create();
  EXPECT_NE(dynamic_cast<NavMeshAgent*>(made.get()), nullptr);
}

// The focus the game sets on the world's navigation reaches its crowd, also one made for a new
// mesh: a walker far from it is stepped every other frame, so it brakes at the end of its walk a
// little later than one stepped every frame; one near it or with no focus walks exactly the same.
TEST_F(NavMeshAgentTest, FocusSlowsTheSteeringOfWalkersFarFromIt) {
  struct Case {
    const char* name;
    bool focus;
    Vec3 at;
    bool newMesh;  // the mesh is replaced after the focus is set
    bool strays;
  };
  const Case cases[] = {
      {"no focus", false, {}, false, false},
      {"focus beside the walk", true, {16, 0, 0}, false, false},
      {"focus far off", true, {-30, 0, 0}, false, true},
      {"focus far off, then a new mesh", true, {-30, 0, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nav_.ClearFocus();
    if (c.focus) nav_.SetFocus(c.at);
    if (c.newMesh) nav_.SetMesh(WallMesh());
    NavMeshAgent& agent = SpawnAgent({16, 0, -10});
    ASSERT_TRUE(agent.SetDestination({16, 0, 10}));
    // The reference has no focus and is updated on each frame, with parameters copied from the
    // agent so that the steering rate is what can differ.
    NavCrowd plain(nav_.mesh(), 1, 1.0f);
    NavAgentParams params;
    params.speed = agent.speed();
    params.acceleration = agent.acceleration();
    params.stoppingDistance = agent.stoppingDistance();
    params.radius = agent.radius();
    params.height = agent.height();
    const int id = plain.Add({16, 0, -10}, params);
    ASSERT_TRUE(plain.SetDestination(id, {16, 0, 10}));
    float apart = 0;
    for (int frame = 0; frame < 420; ++frame) {
      Step();
      plain.Update(kDefaultFrameDelta);
      apart = std::max(apart, Vec3::Distance(agent.transform().position(), plain.Position(id)));
    }
    // Walking x = 16 from z = -10 to 10 stays within 10 m of a focus at (16, 0, 0) but 46 m or
    // more from (-30, 0, 0); the near walk must match the reference exactly, with a largest gap of
    // 0.
    EXPECT_EQ(apart > 0, c.strays) << apart << " m apart";
    EXPECT_LT(apart, 0.1f);
    // Removed at once, or the next case would share its crowd with this walker.
    world().DestroyImmediate(agent.gameObject());
  }
}

}  // namespace
}  // namespace eng
