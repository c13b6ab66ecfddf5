#pragma once
// One stored preference: the engine's three kinds of value. The kind is part of the value, so a
// read of another kind can tell and fall back to its default.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using PrefValue = std::variant<int, float, std::string>;

// Ordered containers with string_view lookup: reads allocate nothing, and a save writes its
// changes in key order so that two runs produce the same file.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;
using PrefKeySet = std::set<std::string, std::less<>>;

// Keys under this prefix belong to the engine (the device id), not to the game: DeleteAll keeps
// them, as wiping the game's progress is not a new install.
inline constexpr std::string_view kReservedPrefKeyPrefix = "sf.";
inline bool IsReservedPrefKey(std::string_view key) {
  return key.starts_with(kReservedPrefKeyPrefix);
}

// The text of the table's type column for each kind: "int", "float", "string".
std::string_view PrefTypeName(const PrefValue& value);

}  // namespace eng
