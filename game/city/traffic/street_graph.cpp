/*
 * Turns ground rectangles into a graph of junctions and answers lane queries on it. FromStreets
 * reduces the rectangles to centre lines, makes a junction at each crossing, then links neighbours
 * along every street. Next reads those links with a bounds check on the junction, and ExitCount
 * and LanePoint build on it. Junctions are known by their index in junctions_, with -1 for none.
 */
#include "game/city/traffic/street_graph.h"

#include <algorithm>

namespace game {

namespace {

struct Line {
  float at;        // the centre line: x of a north-south street, z of an east-west one
  float from, to;  // its extent along the street
};

// Both ends count, so a street that stops exactly on another's centre line still meets it.
bool Covers(const Line& line, float value) { return value >= line.from && value <= line.to; }

}  // namespace

eng::Vec3 HeadingVector(Heading heading) {
  switch (heading) {
    case Heading::East:
      return {1, 0, 0};
    case Heading::North:
      return {0, 0, 1};
    case Heading::West:
      return {-1, 0, 0};
    case Heading::South:
      return {0, 0, -1};
  }
  return {};
}

eng::Vec3 RightOf(Heading heading) {
  // For East this is (0, 1, 0) x (1, 0, 0) = (0, 0, -1), which is South.
  return eng::Vec3::Cross(eng::Vec3::up, HeadingVector(heading));
}

Heading Opposite(Heading heading) {
  // Relies on the enum's order, where opposite headings lie two apart: West is 2, and (2 + 2) % 4
  // = 0 is East.
  return static_cast<Heading>((static_cast<int>(heading) + 2) % kHeadingCount);
}

StreetGraph StreetGraph::FromStreets(const std::vector<GroundRect>& streets) {
  std::vector<Line> northSouth;
  std::vector<Line> eastWest;
  for (const GroundRect& s : streets) {
    const float sizeX = s.maxX - s.minX;
    const float sizeZ = s.maxZ - s.minZ;
    // The longer side gives the direction, and a square counts as east-west. A rectangle with x 0
    // to 12 and z 0 to 200 becomes a line at x = 6 running from 0 to 200.
    if (sizeZ > sizeX) {
      northSouth.push_back({(s.minX + s.maxX) / 2, s.minZ, s.maxZ});
    } else {
      eastWest.push_back({(s.minZ + s.maxZ) / 2, s.minX, s.maxX});
    }
  }
  auto byPlace = [](const Line& a, const Line& b) { return a.at < b.at; };
  // The link passes below need this order: a higher column lies further east, a higher row further
  // north.
  std::sort(northSouth.begin(), northSouth.end(), byPlace);
  std::sort(eastWest.begin(), eastWest.end(), byPlace);

  StreetGraph graph;
  const std::size_t columns = northSouth.size();
  // grid[row * columns + column]: the junction where east-west row meets north-south column.
  std::vector<int> grid(eastWest.size() * columns, -1);
  for (std::size_t row = 0; row < eastWest.size(); ++row) {
    for (std::size_t column = 0; column < columns; ++column) {
      const Line& ns = northSouth[column];
      const Line& ew = eastWest[row];
      if (!Covers(ns, ew.at) || !Covers(ew, ns.at)) continue;
      grid[row * columns + column] = static_cast<int>(graph.junctions_.size());
      graph.junctions_.push_back({{ns.at, 0, ew.at}, {-1, -1, -1, -1}});
    }
  }
  auto link = [&graph](int a, int b, Heading aToB) {
    // The first junction on a street arrives with a = -1 and has nothing behind it to link.
    if (a < 0 || b < 0) return;
    graph.junctions_[static_cast<std::size_t>(a)].next[static_cast<int>(aToB)] = b;
    graph.junctions_[static_cast<std::size_t>(b)].next[static_cast<int>(Opposite(aToB))] = a;
  };
  // Neighbours along a street are the nearest junctions on it; a street between two crossings
  // that ends short of one leaves that side open.
  for (std::size_t row = 0; row < eastWest.size(); ++row) {
    int last = -1;
    for (std::size_t column = 0; column < columns; ++column) {
      const int j = grid[row * columns + column];
      // Keeps last across a gap, so junctions in columns 0 and 2 alone become neighbours.
      if (j < 0) continue;
      link(last, j, Heading::East);
      last = j;
    }
  }
  for (std::size_t column = 0; column < columns; ++column) {
    int last = -1;
    for (std::size_t row = 0; row < eastWest.size(); ++row) {
      const int j = grid[row * columns + column];
      if (j < 0) continue;
      link(last, j, Heading::North);
      last = j;
    }
  }
  return graph;
}

int StreetGraph::Next(int junction, Heading heading) const {
  if (junction < 0 || static_cast<std::size_t>(junction) >= junctions_.size()) return -1;
  return junctions_[static_cast<std::size_t>(junction)].next[static_cast<int>(heading)];
}

int StreetGraph::ExitCount(int junction) const {
  int count = 0;
  for (int h = 0; h < kHeadingCount; ++h) count += Next(junction, static_cast<Heading>(h)) >= 0;
  return count;
}

eng::Vec3 StreetGraph::LanePoint(int from, Heading heading, float t) const {
  const int to = Next(from, heading);
  if (to < 0) return {};
  const eng::Vec3 a = junctions_[static_cast<std::size_t>(from)].position;
  const eng::Vec3 b = junctions_[static_cast<std::size_t>(to)].position;
  // From (0, 0, 0) to (100, 0, 0) heading East, t = 0.5 gives (50, 0, -3).
  return a + (b - a) * t + RightOf(heading) * kLaneOffset;
}

}  // namespace game
