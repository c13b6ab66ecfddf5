#pragma once
// The 32 named layers. The first few have their customary names; the data layer names the rest
// from the project's settings.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
 public:
  static constexpr int kCount = 32;

  // -1 for an unknown or empty name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string_view LayerToName(int layer);
  // Out-of-range indexes are refused with an error.
  static void Set(int layer, std::string name);
  // The mask with the bits of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  // Back to the built-in names only.
  static void Reset();
};

}  // namespace eng
