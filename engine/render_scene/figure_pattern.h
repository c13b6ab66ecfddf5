#pragma once
// Which parts of a figure wear its accent colour.
#include <cstdint>

namespace eng {

enum class FigurePattern : std::uint8_t {
  Plain,    // one colour, a lighter face
  Suit,     // accent gloves, boots and mask over a plain suit
  Stripes,  // accent bands: upper arms, thighs and a chest band
  Armour,   // accent plates: chest, shoulders, forearms and shins
};

}  // namespace eng
