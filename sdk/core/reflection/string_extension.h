#pragma once
// Identifier conversions: PascalCase to snake_case (analytics names of enum values) and CamelCase
// to words (console page titles). Identifiers are ASCII; other bytes pass through unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/data/enum_registry.h"

namespace quarlo {

class StringExtension {
 public:
  // "MaxBidfloorSuper" -> "max_bidfloor_super": an underscore before every capital A-Z but the
  // first character, then all lower case.
  static std::string PascalCaseToSnakeCase(std::string_view input);
  // "AdMaxDebugger" -> "Ad Max Debugger", "adService" -> "Ad Service": a space before every
  // capital but the first character, then the first character upper case.
  static std::string CamelCaseToWords(std::string_view input);

  // PascalCaseToSnakeCase of the value's registered name (its number when it has none).
  template <class E>
  requires std::is_enum_v<E>
  static std::string EnumToSnakeCase(E value) {
    return PascalCaseToSnakeCase(
        EnumName(eng::EnumRegistry::Of<E>(), static_cast<std::int64_t>(value)));
  }

  // The value's name in info, or its decimal text.
  static std::string EnumName(const eng::EnumInfo* info, std::int64_t value);
};

}  // namespace quarlo
