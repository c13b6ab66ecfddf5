/*
 * Fills lines greedily: words are copied one at a time, and a newline takes the place of the space
 * where the next word would pass the limit.
 */
#include "game/hud/wheel_label.h"

namespace game {

std::string WrapWords(std::string_view text, std::size_t lineChars) {
  std::string out;
  out.reserve(text.size());
  std::size_t lineLength = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end == i) break;
    const std::size_t word = end - i;
    // With a limit of 11, "Rocket Boots" would need 6 + 1 + 5 = 12 and breaks.
    if (lineLength > 0 && lineLength + 1 + word > lineChars) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out.append(text.substr(i, word));
    lineLength += word;
    i = end;
  }
  return out;
}

}  // namespace game
