#pragma once
// The 32 named layers as code reaches them: the names of a world's data set.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/layer_table.h"

namespace eng {

class World;

class Layers {
 public:
  static constexpr int kCount = LayerTable::kCount;

  // -1 for an unknown or empty name.
  static int NameToLayer(const World& world, std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string_view LayerToName(const World& world, int layer);
  // Out-of-range indexes are refused with an error.
  static void Set(World& world, int layer, std::string name);
  // The mask with the bits of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(const World& world, std::initializer_list<std::string_view> names);
  // The world's names back to the built-in ones only.
  static void Reset(World& world);
};

}  // namespace eng
