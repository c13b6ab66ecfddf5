#pragma once
// The phone's local wall clock. A scenario may set the local time at start-up ("local_time":
// "2026-12-27T23:59:00"); it then runs on with the world's unscaled time, so a run that crosses
// midnight does so at the same frame every time. Without one it is the system's local time.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// "2026-12-27T23:59:00" (seconds optional); nothing for any other text or an impossible date.
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);
// Whole seconds moved forward, across days, months and years.
LocalDateTime AddSeconds(const LocalDateTime& at, long long seconds);
// to - from, in seconds.
long long SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);
// The device's default date-and-time text: "12/27/2026 11:59:00 PM".
std::string DefaultDateTimeText(const LocalDateTime& at);
// The same, for the day's midnight: "12/27/2026 12:00:00 AM".
std::string TodayText(const LocalDateTime& at);
// Reads the device's default date-and-time text back; nothing for any other text (a stored
// value written by hand, cut short, or in some other form) or an impossible date.
std::optional<LocalDateTime> ParseDefaultDateTimeText(std::string_view text);
// Whether two moments fall on one calendar date: year, month and day all equal.
bool SameDate(const LocalDateTime& a, const LocalDateTime& b);
// "2026-12-27T23:59:00".
std::string IsoText(const LocalDateTime& at);

LocalDateTime SystemLocalNow();

}  // namespace platform
