/*
 * Decodes UTF-8 and measures lines of text. NextCodePoint feeds characters to Walk in the header,
 * and LineWidth and Extent are built on that walk. Widths come out per pixel of font size.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

unsigned Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

}  // namespace

// i must be below s.size(). A failure moves i by one byte only, so decoding resumes at the next
// byte and a loop over the string still ends.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const unsigned lead = Byte(s, i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = 0;
  char32_t c = 0;
  char32_t lowest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, lowest = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + static_cast<std::size_t>(length) > s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned b = Byte(s, i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  if (c < lowest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(length);
  return c;
}

float TextLayout::LineWidth(std::size_t begin, std::size_t end) const {
  return Walk(begin, end, [](const PlacedGlyph&) {});
}

Vec2 TextLayout::Extent() const {
  Vec2 extent{0, 0};
  ForEachLine([&](std::size_t, std::size_t, float width) {
    extent.x = std::max(extent.x, width);
    // A trailing newline opens one more, empty line, so a letter and a newline count as 2.
    extent.y += 1;
  });
  return extent;
}

}  // namespace eng
