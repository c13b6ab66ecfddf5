/*
 * Converts between enumerator names and values by scanning the entries in order, so if A and B
 * both have the value 1, NameOf(1) gives whichever is listed first.
 */
#include "engine/data/enum_info.h"

namespace eng {

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const Entry& e : entries) {
    if (e.name == name) return e.value;
  }
  return std::nullopt;
}

const std::string* EnumInfo::NameOf(std::int64_t value) const {
  for (const Entry& e : entries) {
    if (e.value == value) return &e.name;
  }
  return nullptr;
}

std::string EnumInfo::NameList() const {
  std::string out;
  for (const Entry& e : entries) {
    if (!out.empty()) out += ", ";
    out += e.name;
  }
  return out;
}

}  // namespace eng
