/*
 * Maps keys to names and back through a table expanded from the same SF_KEYS list as the enum, so
 * a key's value is its index in kNames.
 */
#include "engine/input/key.h"

#include <array>

namespace eng {
namespace {

constexpr std::array<std::string_view, kKeyCount> kNames = {
#define SF_KEY_NAME(name) #name,
    SF_KEYS(SF_KEY_NAME)
#undef SF_KEY_NAME
};

}  // namespace

std::string_view KeyName(Key key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kNames.size() ? kNames[index] : std::string_view("None");
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace eng
