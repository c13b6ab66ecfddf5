#include "game/liveops/rate_us_text.h"

namespace game {
namespace {

// The length of the UTF-8 sequence at text[at] and its code point, or 0 when the bytes there are
// not a well-formed sequence (a stray continuation byte, an overlong form, a surrogate, a code
// point past U+10FFFF, or a sequence cut short).
std::size_t Decode(std::string_view text, std::size_t at, char32_t& out) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    out = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  out = code;
  return length;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string RatingReviewText(std::string_view typed) {
  std::string out;
  out.reserve(typed.size() < kRatingTextCharacters * 4 ? typed.size() : kRatingTextCharacters * 4);
  std::size_t kept = 0;
  for (std::size_t at = 0; at < typed.size() && kept < kRatingTextCharacters;) {
    char32_t code = 0;
    const std::size_t length = Decode(typed, at, code);
    if (length == 0) {
      ++at;
      continue;
    }
    if (!IsControl(code)) {
      out.append(typed.substr(at, length));
      ++kept;
    }
    at += length;
  }
  return out;
}

}  // namespace game
