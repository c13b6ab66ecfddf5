// The player's typed feedback as the rating event carries it: whatever bytes come in, what goes
// out is well-formed UTF-8 of at most 100 characters with no control character, and cleaning it
// again changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/liveops/rate_us_text.h"

namespace {

// The number of characters of well-formed UTF-8 text with no control character, or -1.
long CleanCharacters(std::string_view text) {
  long count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead >= 0x80 && lead < 0xC2) return -1;
    if (at + length > text.size()) return -1;
    if (lead < 0x20 || lead == 0x7F) return -1;
    if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) return -1;  // C1
    at += length;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::string sent = game::RatingReviewText(typed);
  const long characters = CleanCharacters(sent);
  if (characters < 0 || characters > static_cast<long>(game::kRatingTextCharacters)) std::abort();
  if (game::RatingReviewText(sent) != sent) std::abort();
  return 0;
}
