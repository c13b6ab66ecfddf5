/*
 * A set of touch directions packed into one byte, with the operators that let a scoped enum be
 * combined and tested as bits.
 */
#pragma once
#include <cstdint>

namespace eng {

// What a character controller's Move touched on its way.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// Asking for None gives false, as it has no bits.
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

}  // namespace eng
