/*
 * Stores layer names in a fixed array where the position is the layer number, so lookup by name is
 * a linear scan and lookup by number a range check.
 */
#include "engine/core/layer_table.h"

#include "engine/core/log.h"

namespace eng {

LayerTable::LayerTable() { Reset(); }

int LayerTable::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

// The view points into the table and holds only until that name is changed.
std::string_view LayerTable::LayerToName(int layer) const {
  if (layer < 0 || layer >= kCount) return {};
  return names_[static_cast<std::size_t>(layer)];
}

void LayerTable::Set(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    Log::Error("layer index " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  // Duplicates are accepted; NameToLayer then finds the lowest layer.
  names_[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // "Default" and "Water" are layers 0 and 4, giving 1 | 16 = 17.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

void LayerTable::Reset() {
  names_ = {};
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

}  // namespace eng
