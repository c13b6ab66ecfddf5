#pragma once
// A set of layers as 32 bits, as queries take them. Converts to and from plain bit masks; in data
// it is either a number or a list of layer names.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace eng {

class World;

struct LayerMask {
  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: masks are plain bits
  constexpr LayerMask(int bits) : value(static_cast<std::uint32_t>(bits)) {}  // NOLINT
  constexpr operator std::uint32_t() const { return value; }                  // NOLINT

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
  }

  // By the layer names of world's data set; unknown names add nothing.
  static LayerMask GetMask(const World& world, std::initializer_list<std::string_view> names);
  static int NameToLayer(const World& world, std::string_view name);
  static std::string_view LayerToName(const World& world, int layer);

  friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

}  // namespace eng
