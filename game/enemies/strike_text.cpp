/*
 * Turns the short text of a strike event into a StrikeData. Both parsers read from the left:
 * ReadKind takes the first character, and ReadNumber must consume all that remains as one number.
 * A failing helper writes the bare reason, the parser puts the quoted text before it and returns
 * nothing; on success outError is left untouched.
 */
#include "game/enemies/strike_text.h"

#include <charconv>
#include <cmath>

namespace game {
namespace {

// The kind is written as one digit, so this value must stay at 9 or below.
constexpr int kLastKind = static_cast<int>(KnockBackType::Electrocuted);

bool ReadKind(std::string_view text, StrikeData& out, std::string& error) {
  if (text.empty()) {
    error = "the strike text is empty";
    return false;
  }
  const char c = text[0];
  if (c < '0' || c > '0' + kLastKind) {
    error = "the knock-back digit must be 0 to " + std::to_string(kLastKind) + ", not '" +
            std::string(1, c) + "'";
    return false;
  }
  out.kind = static_cast<KnockBackType>(c - '0');
  return true;
}

// The whole of text as a finite number, 0 or more.
bool ReadNumber(std::string_view text, const char* what, float& out, std::string& error) {
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "1.5x" yields 1.5 and only the end
  // check refuses it. It also reads "inf" and "nan", which isfinite refuses.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value) || value < 0) {
    error = std::string("the ") + what + " \"" + std::string(text) +
            "\" is not a number of 0 or more (with \".\" for decimals)";
    return false;
  }
  out = value;
  return true;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\": "; }

}  // namespace

std::optional<StrikeData> ParseStrike(std::string_view text, std::string& outError) {
  StrikeData out;
  std::string error;
  // ReadKind must come first: it refuses an empty text, on which substr(1) would throw. A lone "3"
  // leaves an empty rest, which ReadNumber refuses.
  if (!ReadKind(text, out, error) ||
      !ReadNumber(text.substr(1), "multiplier", out.multiplier, error)) {
    outError = Quoted(text) + error;
    return std::nullopt;
  }
  return out;
}

std::optional<StrikeData> ParseAreaStrike(std::string_view text, std::string& outError) {
  StrikeData out;
  std::string error;
  if (!ReadKind(text, out, error)) {
    outError = Quoted(text) + error;
    return std::nullopt;
  }
  if (text.size() < 2 || text[1] < '0' || text[1] > '9') {
    outError = Quoted(text) + "the second character is the multiplier, one digit";
    return std::nullopt;
  }
  // "324.5" gives kind 3, multiplier 2 and radius 4.5.
  out.multiplier = static_cast<float>(text[1] - '0');
  if (!ReadNumber(text.substr(2), "radius", out.radius, error)) {
    outError = Quoted(text) + error;
    return std::nullopt;
  }
  return out;
}

}  // namespace game
