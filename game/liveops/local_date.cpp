/*
 * Reads the world's local clock and leaves the text form to the platform's functions, so stored
 * dates are written and read back by one set of rules.
 */
#include "game/liveops/local_date.h"

#include "sdk/core/runner/local_services.h"

namespace game {

platform::LocalDateTime LocalNow(eng::World& world) {
  return quarlo::LocalServices(world).localNow();
}

std::string NowText(eng::World& world) { return platform::DefaultDateTimeText(LocalNow(world)); }

std::string TodayKeyText(eng::World& world) { return platform::TodayText(LocalNow(world)); }

std::optional<platform::LocalDateTime> ReadStoredDateTime(std::string_view text) {
  return platform::ParseDefaultDateTimeText(text);
}

}  // namespace game
