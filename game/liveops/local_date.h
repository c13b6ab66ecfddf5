#pragma once
// The phone's local date as the once-a-day features store it. Every such key (the day counter's
// last day, the login's day start, the free pulls and chests of the day, the shop's daily packs)
// holds its date in one fixed text form, the device's default date-and-time form ("12/27/2026
// 12:00:00 AM" for a day), so a key one feature wrote reads the same in every other and from one
// start to the next. The clock is the world's local services'.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/local_clock.h"

namespace eng {
class World;
}

namespace game {

platform::LocalDateTime LocalNow(eng::World& world);
// Now, in the stored form.
std::string NowText(eng::World& world);
// Today's midnight, in the stored form: the key text of today.
std::string TodayKeyText(eng::World& world);
// A stored moment read back; nothing when the text is not in the stored form.
std::optional<platform::LocalDateTime> ReadStoredDateTime(std::string_view text);

}  // namespace game
