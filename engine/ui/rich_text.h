#pragma once
// The markup a text may carry when rich text is on: <b>...</b> for bold and <color=#rrggbb>,
// <color=#rrggbbaa> or <color=red> (white, black, red, green, blue, yellow, grey) ... </color>.
// Tags nest; anything else, and a closing tag with nothing open, stays in the text as written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace eng {

// A stretch of the shown text in one style: bytes [begin, begin + length) of the plain text.
struct TextRun {
  std::size_t begin = 0;
  std::size_t length = 0;
  bool bold = false;
  bool hasColor = false;  // otherwise the text's own colour
  Color color;
};

// plain gets the text without its tags, runs its styled stretches in order (none for an empty
// text). Both are cleared first and keep their capacity.
void ParseRichText(std::string_view source, std::string& plain, std::vector<TextRun>& runs);

}  // namespace eng
