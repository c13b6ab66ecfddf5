#include "game/liveops/local_date.h"

#include "sdk/core/runner/local_services.h"

namespace game {

platform::LocalDateTime LocalNow() { return quarlo::LocalServices().localNow(); }

std::string NowText() { return platform::DefaultDateTimeText(LocalNow()); }

std::string TodayKeyText() { return platform::TodayText(LocalNow()); }

std::optional<platform::LocalDateTime> ReadStoredDateTime(std::string_view text) {
  return platform::ParseDefaultDateTimeText(text);
}

}  // namespace game
