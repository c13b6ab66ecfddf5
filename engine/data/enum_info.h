#pragma once
// The names of one registered enumeration, so that data files can spell enum fields by name and
// dumps can print them the same way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct EnumInfo {
  struct Entry {
    std::string name;
    std::int64_t value;
  };

  std::string fullName;        // "Game.SkillType"
  std::vector<Entry> entries;  // in declaration order

  std::optional<std::int64_t> ValueOf(std::string_view name) const;  // exact, case-sensitive
  // The first name declared for the value; nullptr for a value with no name.
  const std::string* NameOf(std::int64_t value) const;
  // "Traversal, Combat, Special": for error lines that list what would have been accepted.
  std::string NameList() const;
};

}  // namespace eng
