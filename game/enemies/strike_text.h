#pragma once
// The data of an enemy's strike as its clip's animation event spells it: the knock-back kind as
// one digit, then the damage multiplier ("31.5": Strong, 1.5); for an area strike the kind digit,
// the multiplier as one digit, then the radius ("3110": Strong, 1, 10 m). Numbers are read with
// "." as the decimal separator whatever the machine's locale, so a clip plays the same strike
// everywhere. A text that does not read is refused with the reason, never guessed at.
#include <optional>
#include <string>
#include <string_view>

#include "game/player/damage/hit_info.h"

namespace game {

struct StrikeData {
  KnockBackType kind = KnockBackType::None;
  float multiplier = 0;
  float radius = 0;  // area strikes only
};

std::optional<StrikeData> ParseStrike(std::string_view text, std::string& outError);
std::optional<StrikeData> ParseAreaStrike(std::string_view text, std::string& outError);

}  // namespace game
