#pragma once
// The physics layers the city's objects go on, by their names in config/layers.json.
namespace eng {
class World;
}

namespace game {

struct CityLayers {
  int ground = 0;     // what one stands on: the land, the bay floor, building bodies
  int climbable = 0;  // the climbable faces of buildings
  int zipPoint = 0;
  int props = 0;  // street furniture the swing passes through; zip posts
  int water = 0;
  int triggers = 0;  // "Ignore Raycast": speed zones, which no ray should stop at

  // By world's layer names; throws eng::DataError for a layer that has no name.
  static CityLayers Resolve(const eng::World& world);
};

}  // namespace game
