#pragma once
// The player's feedback as the rating event carries it: typed text is outside input, so before it
// becomes an analytics parameter its control characters (line breaks, tabs, escapes) are removed
// and it is cut to 100 characters, never inside one. Bytes that are not UTF-8 are dropped.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::size_t kRatingTextCharacters = 100;

std::string RatingReviewText(std::string_view typed);

}  // namespace game
