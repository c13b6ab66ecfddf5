/*
 * Looks up six layers by name in the world and gathers their numbers for the scene builders. A
 * negative lookup result throws from Named and ends the whole resolve, so a CityLayers returned
 * from here has every field set.
 */
#include "game/city/city_layers.h"

#include <string>
#include <string_view>

#include "engine/core/layers.h"
#include "engine/data/data_error.h"

namespace game {
namespace {

int Named(const eng::World& world, std::string_view name) {
  const int layer = eng::Layers::NameToLayer(world, name);
  if (layer < 0) {
    throw eng::DataError("config/layers.json: the city needs a layer named \"" + std::string(name) +
                         "\"");
  }
  return layer;
}

}  // namespace

CityLayers CityLayers::Resolve(const eng::World& world) {
  CityLayers l;
  l.ground = Named(world, "Ground");
  l.climbable = Named(world, "Climbable");
  l.zipPoint = Named(world, "ZipPoint");
  l.props = Named(world, "Props");
  l.water = Named(world, "Water");
  l.triggers = Named(world, "Ignore Raycast");
  return l;
}

}  // namespace game
