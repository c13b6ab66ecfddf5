#pragma once
// The city's streets as a road network: a junction wherever two streets cross, and between
// neighbouring junctions a two-way road with one lane each way. Traffic keeps to the right: a
// lane runs laneOffset metres to the right of the street's centre line.
//
// Streets run either east-west or north-south (the city generator makes no other kind); a street
// that crosses no other has no junction and carries no traffic.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"
#include "game/city/city_records.h"

namespace game {

// The four ways out of a junction, turning left in this order.
enum class Heading : std::uint8_t { East, North, West, South };
inline constexpr int kHeadingCount = 4;

eng::Vec3 HeadingVector(Heading heading);
// A car facing heading keeps its lane this way.
eng::Vec3 RightOf(Heading heading);
Heading Opposite(Heading heading);

struct Junction {
  eng::Vec3 position;                                   // where the centre lines cross
  std::array<int, kHeadingCount> next{-1, -1, -1, -1};  // neighbour junction each way, -1: none
};

class StreetGraph {
 public:
  static constexpr float kLaneOffset = 3;  // metres right of the centre line; streets are 12 wide

  static StreetGraph FromStreets(const std::vector<GroundRect>& streets);

  const std::vector<Junction>& junctions() const { return junctions_; }
  bool empty() const { return junctions_.empty(); }
  // The neighbour of junction j toward heading, or -1 (also for a j out of range).
  int Next(int junction, Heading heading) const;
  // Number of ways out of junction j.
  int ExitCount(int junction) const;

  // A point of the lane from junction `from` toward heading: t = 0 at from, 1 at the next one.
  eng::Vec3 LanePoint(int from, Heading heading, float t) const;

 private:
  std::vector<Junction> junctions_;
};

}  // namespace game
