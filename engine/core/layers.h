#pragma once
// The 32 named layers as code reaches them: the names of the current world's data set. Outside
// any world only the built-in names are known; naming a layer needs a current world.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/layer_table.h"

namespace eng {

class Layers {
 public:
  static constexpr int kCount = LayerTable::kCount;

  // -1 for an unknown or empty name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string_view LayerToName(int layer);
  // Out-of-range indexes are refused with an error; std::logic_error without a current world.
  static void Set(int layer, std::string name);
  // The mask with the bits of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  // The current world's names back to the built-in ones only (nothing without a world).
  static void Reset();
};

}  // namespace eng
