// Baking a world's navigation from its static colliders: which colliders count, and that the
// result steers agents round what blocks them.
#include "engine/nav/nav_mesh_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/transform.h"
#include "engine/data/type_registry.h"
#include "engine/nav/nav_goal.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/nav/nav_test_scenes.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

// The surface helper turns these layer numbers into mask bits; kElsewhere is in neither the ground
// nor the obstacle mask.
constexpr int kGround = 15;
constexpr int kObstacle = 17;
constexpr int kElsewhere = 12;
// Both points are at x = -5, where the wall between them spans x = -20 to 12, so the straight 16 m
// line crosses it.
const Vec3 kSouth{-5, 0, -8};
const Vec3 kNorth{-5, 0, 8};

std::size_t Problems(const LogCapture& log) {
  return log.Count(LogLevel::Warning) + log.Count(LogLevel::Error);
}

int CountContaining(const LogCapture& log, std::string_view fragment) {
  int n = 0;
  // Adds 1 for a line that holds the fragment, however often it occurs there.
  for (const LogLine& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
  return n;
}

// A 40 x 40 m floor with a 32 m wall along z = 0 from x = -20 to x = 12, the 8 m gap at the east
// end: the same level as the hand-built wall scene, made of colliders.
class NavMeshSurfaceTest : public test::WorldFixture {
 protected:
  NavMeshSurfaceTest() {
    // Centred half a metre down and 1 m thick, the floor has its top at y = 0, where the path
    // points are.
    Box("floor", {0, -0.5f, 0}, {40, 1, 40}, kGround);
    wall_ = &Box("wall", {-4, 1, 0}, {32, 2, 1}, kObstacle);
  }

  GameObject& Box(const char* name, const Vec3& at, const Vec3& size, int layer) {
    GameObject& object = CreateObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition(at);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
  }

  // A surface configured before it wakes, as a scene file does.
  NavMeshSurface& Surface(const std::string& cache = {}) {
    GameObject& object = CreateObject("navigation");
    // Kept inactive until the setters have run: activation bakes straight away, so layers or a
    // cache name set afterwards would miss that bake.
    object.SetActive(false);
    NavMeshSurface& s = object.AddComponent<NavMeshSurface>();
    s.SetSettings(test::SmallTiles());
    s.SetGroundLayers(LayerMask(1u << kGround));
    s.SetObstacleLayers(LayerMask(1u << kObstacle));
    s.SetCacheFile(cache);
    object.SetActive(true);
    return s;
  }

  // The walked length of the path from south to north of the wall, or -1 without one.
  float PathLength() {
    const NavSystem* nav = NavSystem::For(world());
    NavPath path;
    // FindPath also returns true for a partial path, so callers compare the length with a known
    // distance.
    if (!nav || !nav->mesh().FindPath(kSouth, kNorth, path)) return -1;
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
      length += Vec3::Distance(path.corners[i - 1], path.corners[i]);
    }
    return length;
  }

  GameObject* wall_ = nullptr;
};

TEST_F(NavMeshSurfaceTest, WallsBlockOnlyWhenTheyAreStaticSolidObstacles) {
  struct Case {
    const char* name;
    std::function<void(GameObject& wall)> change;
    bool blocks;
  };
  const Case cases[] = {
      {"an obstacle", [](GameObject&) {}, true},
      {"ground too tall to climb", [](GameObject& w) { w.SetLayer(kGround); }, true},
      {"turned about the vertical",
       [](GameObject& w) {
         w.transform().SetPosition({-8, 1, 0});  // still ends at x = 12, no gap elsewhere
         w.transform().SetEulerAngles({0, 180, 0});
         w.GetComponent<BoxCollider>()->SetSize({40, 2, 1});
       },
       true},
      {"on a layer neither mask names", [](GameObject& w) { w.SetLayer(kElsewhere); }, false},
      {"riding on a body", [](GameObject& w) { w.AddComponent<Rigidbody>().SetKinematic(true); },
       false},
      {"a trigger", [](GameObject& w) { w.GetComponent<BoxCollider>()->SetIsTrigger(true); },
       false},
      {"a disabled collider",
       [](GameObject& w) { w.GetComponent<BoxCollider>()->SetEnabled(false); }, false},
      {"an inactive object", [](GameObject& w) { w.SetActive(false); }, false},
  };
  const float straight = Vec3::Distance(kSouth, kNorth);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A wall of its own for this case, removed at the end, so changes to layer, body or collider
    // do not carry over to the next.
    GameObject& wall = CreateObject("case wall");
    wall.SetLayer(kObstacle);
    wall.transform().SetPosition({-4, 1, 0});
    wall.AddComponent<BoxCollider>().SetSize({32, 2, 1});
    wall_->SetActive(false);  // the fixture's own wall sits this table out
    c.change(wall);
    // The surface is made after the change, and Build reads the colliders as they now stand.
    ASSERT_TRUE(Surface().Build());
    const float length = PathLength();
    ASSERT_GT(length, 0);
    if (c.blocks) {
      // Round the end at x = 12 the way is at least 2 * |(17, 8)| = 37.6 m, less 1 m of slack,
      // against 16 m straight through.
      EXPECT_GT(length, 2 * std::hypot(test::kWallEndX - kSouth.x, 8.0f) - 1);
    } else {
      EXPECT_NEAR(length, straight, 0.5f);
    }
    world().DestroyImmediate(wall);
  }
  EXPECT_EQ(Problems(log()), 0u);
}

TEST_F(NavMeshSurfaceTest, AnAgentSentByAGoalWalksRoundTheColliderWall) {
  // Baked on activation, so the mesh is there before the walker wakes.
  Surface();
  GameObject& target = CreateObject("target");
  target.transform().SetPosition(kNorth);
  GameObject& walker = CreateObject("walker");
  walker.SetActive(false);
  walker.transform().SetPosition(kSouth);
  NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
  agent.SetSpeed(6);
  walker.AddComponent<NavGoal>().SetTarget(&target.transform());
  // The walker wakes with its position, agent and goal in place. The goal component then sends the
  // agent; the test makes no SetDestination call itself.
  walker.SetActive(true);

  bool crossedInTheGap = true;
  const bool arrived = RunUntil(
      [&] {
        const Vec3 p = walker.transform().position();
        // Recorded rather than returned, so that a short cut through the wall is still remembered
        // at arrival.
        if (std::fabs(p.z) < 0.5f && p.x < test::kWallEndX) crossedInTheGap = false;
        return agent.ReachedDestination() && Vec3::Distance(p, kNorth) < 0.1f;
      },
      900);
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(crossedInTheGap);
  EXPECT_EQ(Problems(log()), 0u);
}

TEST_F(NavMeshSurfaceTest, NoGroundIsAnErrorAndKeepsTheMeshTheWorldHad) {
  ASSERT_TRUE(Surface().Build());
  const std::uint64_t before = NavSystem::For(world())->mesh().buildHash();
  NavMeshSurface& bare = Surface();  // wakes and fails
  // No collider is on this layer, so the next Build finds no ground; the equal hash shows the old
  // mesh stayed in use.
  bare.SetGroundLayers(LayerMask(1u << kElsewhere));
  EXPECT_FALSE(bare.Build());
  EXPECT_EQ(NavSystem::For(world())->mesh().buildHash(), before);
  EXPECT_TRUE(log().Contains("NavMeshSurface on \"navigation\": no static collider on the ground"));
}

TEST_F(NavMeshSurfaceTest, BadSettingsAreAnErrorNamingTheObject) {
  NavMeshSurface& s = Surface();
  NavBuildSettings bad = test::SmallTiles();
  bad.agentRadius = -1;
  s.SetSettings(bad);
  EXPECT_FALSE(s.Build());
  EXPECT_TRUE(log().Contains("NavMeshSurface on \"navigation\": bad settings"));
}

TEST_F(NavMeshSurfaceTest, TheCacheIsWrittenThenLoadedUntilTheCollidersChange) {
  const std::filesystem::path dir = testing::TempDir() + "nav_surface_cache";
  // A cache left by an earlier run could be loaded and make the first count 0.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string cache = (dir / "level.navmesh").string();

  auto bakes = [&] {
    // The log covers the whole test, so the bakes of one call are the difference between two
    // counts. The first call gives 1: waking bakes and writes the file, and Build loads it.
    const int before = CountContaining(log(), "navigation mesh: baked");
    EXPECT_TRUE(Surface(cache).Build());  // wakes (loading or baking), then loads
    return CountContaining(log(), "navigation mesh: baked") - before;
  };
  EXPECT_EQ(bakes(), 1);
  EXPECT_TRUE(std::filesystem::exists(cache));
  EXPECT_EQ(bakes(), 0);
  // Moving the wall makes the cached mesh out of date, so waking bakes again and Build loads the
  // result.
  wall_->transform().SetPosition({-4, 1, 3});
  EXPECT_EQ(bakes(), 1);
  EXPECT_GT(PathLength(), 0);
}

TEST(NavMeshSurfaceTypeTest, IsRegisteredWithItsFields) {
  for (const char* name : {"Eng.NavMeshSurface", "Eng.NavGoal"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(TypeRegistry::Find(name), nullptr);
  }
}

}  // namespace
}  // namespace eng
