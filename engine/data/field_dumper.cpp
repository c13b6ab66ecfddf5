#include "engine/data/field_dumper.h"

namespace eng {
namespace {

constexpr std::size_t kShownCharacters = 4;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string MaskSecret(std::string_view text) {
  if (text.empty()) return {};
  // Count characters, not bytes, so the tail never splits a UTF-8 sequence.
  std::size_t start = text.size();
  std::size_t characters = 0;
  while (start > 0 && characters < kShownCharacters + 1) {
    --start;
    if (!IsContinuationByte(text[start])) ++characters;
  }
  if (characters <= kShownCharacters) return "****";
  // start sits on the first character before the shown tail; step past it.
  std::size_t tail = start + 1;
  while (tail < text.size() && IsContinuationByte(text[tail])) ++tail;
  return "****" + std::string(text.substr(tail));
}

}  // namespace eng
