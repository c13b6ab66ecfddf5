#pragma once
// Per-field options given at registration: v("sdkKey", sdkKey, FieldFlag::Secret).
#include <cstdint>

namespace eng {

enum class FieldFlag : std::uint8_t {
  None = 0,
  // Keys and tokens: field dumps show only the last four characters.
  Secret = 1 << 0,
  // Sizes, durations and the like: a number (or each part of a vector) below zero fails the load.
  NonNegative = 1 << 1,
};

constexpr FieldFlag operator|(FieldFlag a, FieldFlag b) {
  return static_cast<FieldFlag>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(FieldFlag set, FieldFlag flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

}  // namespace eng
