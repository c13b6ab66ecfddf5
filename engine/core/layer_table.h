#pragma once
// The 32 layer names of one run. The first few have their customary names; the project's layer
// file names the rest.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class LayerTable {
 public:
  static constexpr int kCount = 32;

  LayerTable();  // the built-in names only

  // -1 for an unknown or empty name.
  int NameToLayer(std::string_view name) const;
  // Empty for an unnamed or out-of-range layer.
  std::string_view LayerToName(int layer) const;
  // Out-of-range indexes are refused with an error.
  void Set(int layer, std::string name);
  // The mask with the bits of the named layers; unknown names add nothing.
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;
  // Back to the built-in names only.
  void Reset();

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace eng
