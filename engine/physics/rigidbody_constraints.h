#pragma once
#include <cstdint>

namespace eng {

// Rotation locks of a body, about the world axes. Flags combine with |.
enum class RigidbodyConstraints : std::uint8_t {
  None = 0,
  FreezeRotationX = 1,
  FreezeRotationY = 2,
  FreezeRotationZ = 4,
  FreezeRotation = 7,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                           static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

}  // namespace eng
