#include "game/city/city_layers.h"

#include <string>
#include <string_view>

#include "engine/core/layers.h"
#include "engine/data/data_error.h"

namespace game {
namespace {

int Named(std::string_view name) {
  const int layer = eng::Layers::NameToLayer(name);
  if (layer < 0) {
    throw eng::DataError("config/layers.json: the city needs a layer named \"" + std::string(name) +
                         "\"");
  }
  return layer;
}

}  // namespace

CityLayers CityLayers::Resolve() {
  CityLayers l;
  l.ground = Named("Ground");
  l.climbable = Named("Climbable");
  l.zipPoint = Named("ZipPoint");
  l.props = Named("Props");
  l.water = Named("Water");
  l.triggers = Named("Ignore Raycast");
  return l;
}

}  // namespace game
