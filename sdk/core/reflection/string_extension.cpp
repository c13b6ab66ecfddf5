/*
 * Rewrites identifiers one character at a time, treating each ASCII capital after the first
 * character as the start of a word. EnumName supplies the text that the header's enum conversion
 * passes on to PascalCaseToSnakeCase.
 */
#include "sdk/core/reflection/string_extension.h"

#include "engine/data/enum_info.h"

namespace quarlo {
namespace {

// Plain range checks do not depend on the locale and accept negative char values.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string StringExtension::PascalCaseToSnakeCase(std::string_view input) {
  std::string out;
  out.reserve(input.size() + input.size() / 2);
  for (std::size_t i = 0; i < input.size(); ++i) {
    // A run of capitals is split letter by letter: "HTTPCode" becomes "h_t_t_p_code".
    if (i != 0 && IsUpper(input[i])) out += '_';
    out += ToLower(input[i]);
  }
  return out;
}

std::string StringExtension::CamelCaseToWords(std::string_view input) {
  std::string out;
  out.reserve(input.size() + input.size() / 2);
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (i != 0 && IsUpper(input[i])) out += ' ';
    out += input[i];
  }
  if (!out.empty()) out[0] = ToUpper(out[0]);
  return out;
}

std::string StringExtension::EnumName(const eng::EnumInfo* info, std::int64_t value) {
  // Null info and an unnamed value both fall through to the number.
  if (info) {
    if (const std::string* name = info->NameOf(value)) return *name;
  }
  return std::to_string(value);
}

}  // namespace quarlo
