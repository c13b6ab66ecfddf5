// The road network read from the streets: junctions where streets cross, neighbours along them,
// and lanes on the right-hand side.
#include "game/city/traffic/street_graph.h"

#include <gtest/gtest.h>

#include <string>

#include "game/city/city_data.h"

namespace game {
namespace {

using eng::Vec3;

TEST(StreetGraphTest, JunctionsAreWhereStreetsCross) {
  // Two north-south streets, two east-west; the second east-west one stops short of x = 100.
  const std::vector<GroundRect> streets = {
      {-6, -300, 6, 300}, {94, -300, 106, 300}, {-300, -6, 300, 6}, {-300, 194, 50, 206}};
  const StreetGraph graph = StreetGraph::FromStreets(streets);
  ASSERT_EQ(graph.junctions().size(), 3u);
  const auto find = [&](float x, float z) {
    for (std::size_t i = 0; i < graph.junctions().size(); ++i) {
      const Vec3 p = graph.junctions()[i].position;
      if (p.x == x && p.z == z) return static_cast<int>(i);
    }
    return -1;
  };
  const int origin = find(0, 0);
  const int east = find(100, 0);
  const int north = find(0, 200);
  ASSERT_GE(origin, 0);
  ASSERT_GE(east, 0);
  ASSERT_GE(north, 0);
  EXPECT_EQ(find(100, 200), -1) << "the short street never reaches x = 100";
  EXPECT_EQ(graph.Next(origin, Heading::East), east);
  EXPECT_EQ(graph.Next(east, Heading::West), origin);
  EXPECT_EQ(graph.Next(origin, Heading::North), north);
  EXPECT_EQ(graph.Next(north, Heading::South), origin);
  EXPECT_EQ(graph.Next(origin, Heading::West), -1);
  EXPECT_EQ(graph.Next(east, Heading::North), -1);
  EXPECT_EQ(graph.ExitCount(origin), 2);
  EXPECT_EQ(graph.ExitCount(north), 1);
  EXPECT_EQ(graph.Next(-1, Heading::East), -1);
  EXPECT_EQ(graph.Next(99, Heading::East), -1);
}

TEST(StreetGraphTest, LanesKeepToTheRight) {
  const StreetGraph graph = StreetGraph::FromStreets(
      {{-6, -300, 6, 300}, {94, -300, 106, 300}, {-300, -6, 300, 6}, {-300, 94, 300, 106}});
  struct Case {
    Heading heading;
    Vec3 start;  // from the junction at the origin, or the one reaching it
    Vec3 side;   // the lane's offset from the centre line
  };
  const float o = StreetGraph::kLaneOffset;
  const Case cases[] = {
      {Heading::East, {0, 0, 0}, {0, 0, -o}},
      {Heading::North, {0, 0, 0}, {o, 0, 0}},
      {Heading::West, {100, 0, 0}, {0, 0, o}},
      {Heading::South, {0, 0, 100}, {-o, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.heading));
    int from = -1;
    for (std::size_t i = 0; i < graph.junctions().size(); ++i) {
      if (graph.junctions()[i].position == c.start) from = static_cast<int>(i);
    }
    ASSERT_GE(from, 0);
    const Vec3 begin = graph.LanePoint(from, c.heading, 0);
    const Vec3 end = graph.LanePoint(from, c.heading, 1);
    EXPECT_EQ(begin, c.start + c.side);
    EXPECT_EQ(end - begin, HeadingVector(c.heading) * 100);
  }
}

TEST(StreetGraphTest, TheShippedCityIsOneConnectedNetwork) {
  const CityData city = CityData::Load(std::string(SF_TEST_DATA_DIR) + "/city/city.json");
  const StreetGraph graph = StreetGraph::FromStreets(city.streets);
  ASSERT_FALSE(graph.empty());
  // Every junction is reachable from the first, and none is a dead end a car must turn in.
  std::vector<int> seen(graph.junctions().size(), 0);
  std::vector<int> open = {0};
  seen[0] = 1;
  while (!open.empty()) {
    const int j = open.back();
    open.pop_back();
    EXPECT_GE(graph.ExitCount(j), 2) << "junction " << j;
    for (int h = 0; h < kHeadingCount; ++h) {
      const int n = graph.Next(j, static_cast<Heading>(h));
      if (n >= 0 && !seen[static_cast<std::size_t>(n)]) {
        seen[static_cast<std::size_t>(n)] = 1;
        open.push_back(n);
      }
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "junction " << i;
}

}  // namespace
}  // namespace game
