// Waypoint loops: linking a route's nodes into a closed loop, taking a city loop by its path, and
// drawing a node at random.
#include "game/city/route/route.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/transform.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

// Builds the parent and child objects that a route is made from; each test adds the Route and
// links it itself.
class RouteTest : public eng::test::WorldFixture {
 protected:
  // The children stand at x 0, 10, 20 and so on, and get no SideWalkWaypoint here: the tests
  // expect one for each in the route after BuildFromChildren.
  eng::GameObject& Loop(int nodes) {
    eng::GameObject& parent = CreateObject("Loop");
    for (int i = 0; i < nodes; ++i) {
      CreateObject("Waypoint_" + std::to_string(i), &parent)
          .transform()
          .SetPosition({static_cast<float>(i) * 10, 0, 0});
    }
    return parent;
  }
};

TEST_F(RouteTest, NodesLinkIntoOneClosedLoopBothWays) {
  // Two is the smallest loop, where a node's next and previous are the same other node.
  for (int nodes : {2, 3, 7}) {
    SCOPED_TRACE(nodes);
    eng::GameObject& parent = Loop(nodes);
    Route& route = parent.AddComponent<Route>();
    route.BuildFromChildren(parent.transform());
    ASSERT_EQ(route.waypoints.size(), static_cast<std::size_t>(nodes));
    // Following next visits every node once and comes back; previous undoes each step.
    SideWalkWaypoint* first = route.waypoints[0].Get();
    SideWalkWaypoint* at = first;
    for (int i = 0; i < nodes; ++i) {
      EXPECT_EQ(at, route.waypoints[static_cast<std::size_t>(i)].Get());
      SideWalkWaypoint* next = at->next.Get();
      // Stops the walk before a missing link is followed on the next line.
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(next->previous.Get(), at);
      at = next;
    }
    // As many steps as nodes must end at the start: with three, 0 to 1 to 2 and back to 0.
    EXPECT_EQ(at, first);
  }
}

// A lone node is kept in the list but must not be linked to itself.
TEST_F(RouteTest, FewerThanTwoNodesStayUnlinked) {
  for (int nodes : {0, 1}) {
    SCOPED_TRACE(nodes);
    eng::GameObject& parent = Loop(nodes);
    Route& route = parent.AddComponent<Route>();
    route.BuildFromChildren(parent.transform());
    ASSERT_EQ(route.waypoints.size(), static_cast<std::size_t>(nodes));
    if (nodes == 1) {
      EXPECT_EQ(route.waypoints[0]->next.Get(), nullptr);
      EXPECT_EQ(route.waypoints[0]->previous.Get(), nullptr);
    }
    // An empty route draws null, while a route of one still draws its node.
    EXPECT_EQ(route.GetRandomWaypoint() == nullptr, nodes == 0);
  }
}

TEST_F(RouteTest, RandomWaypointsComeFromTheWholeLoop) {
  eng::GameObject& parent = Loop(4);
  Route& route = parent.AddComponent<Route>();
  route.BuildFromChildren(parent.transform());
  // The scripted numbers are handed out in order and serve as indices, so the next three draws are
  // known.
  random().ScriptInts({3, 0, 2});
  EXPECT_EQ(route.GetRandomWaypoint(), route.waypoints[3].Get());
  EXPECT_EQ(route.GetRandomWaypoint(), route.waypoints[0].Get());
  EXPECT_EQ(route.GetRandomWaypoint(), route.waypoints[2].Get());
  std::set<SideWalkWaypoint*> seen;
  // The script is used up by now. With 200 even draws from four nodes, the chance of missing one
  // is vanishingly small.
  for (int i = 0; i < 200; ++i) seen.insert(route.GetRandomWaypoint());
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RouteTest, AMissingCityLoopLeavesTheRouteEmptyAndSaysSo) {
  Route& route = CreateObject("RacingRoute").AddComponent<Route>();
  // The path is set before the first step, in which the route looks for it. This world has no
  // city, so the search must end in a log line and an empty route.
  route.cityLoop = "ChaseRoute";
  Step(1);
  EXPECT_TRUE(route.waypoints.empty());
  EXPECT_EQ(route.GetRandomWaypoint(), nullptr);
  EXPECT_TRUE(log().Contains("cityLoop \"ChaseRoute\" is not below the city"));
}

}  // namespace
}  // namespace game
