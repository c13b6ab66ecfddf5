/*
 * Holds no state of its own: each call goes to the layer table in the given world's data, which
 * does the range checks and handles unknown names.
 */
#include "engine/core/layers.h"

#include <utility>

#include "engine/core/world.h"

namespace eng {

int Layers::NameToLayer(const World& world, std::string_view name) {
  return world.data().layers().NameToLayer(name);
}

// The view refers to the table's own string, not a copy.
std::string_view Layers::LayerToName(const World& world, int layer) {
  return world.data().layers().LayerToName(layer);
}

void Layers::Set(World& world, int layer, std::string name) {
  world.data().layers().Set(layer, std::move(name));
}

std::uint32_t Layers::GetMask(const World& world, std::initializer_list<std::string_view> names) {
  return world.data().layers().GetMask(names);
}

void Layers::Reset(World& world) { world.data().layers().Reset(); }

}  // namespace eng
