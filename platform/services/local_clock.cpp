/*
 * Does calendar arithmetic on plain local date-times and converts them to and from two text forms.
 * Arithmetic goes through a count of seconds since 1970-01-01 with each day 86400 seconds long, so
 * time zones and daylight saving play no part. The parsers return a value only after checking its
 * ranges, while the other functions take their input as already valid. Only SystemLocalNow reads
 * the system's clock.
 */
#include "platform/services/local_clock.h"

#include <cstdio>
#include <ctime>

namespace platform {
namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; the parsers test it earlier in the same
// condition.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a civil date, and back (Howard Hinnant's algorithms).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Rounds down for negative years too, so the year within the 400-year era stays 0 to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March becomes month 0 and February 11. The division yields the days before each month: 0 for
  // March, 31 for April, 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For 1970-01-01
  // itself: era 4, doe 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out first, so that dividing by 365 gives the right year on the last days
  // of a cycle too.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

long long SecondsOf(const LocalDateTime& t) {
  return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) *
             86400 +
         t.hour * 3600LL + t.minute * 60LL + t.second;
}

}  // namespace

long long SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return SecondsOf(to) - SecondsOf(from);
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
  LocalDateTime t;
  const std::string copy(text);
  int used = 0;
  // %n is not counted among the fields, so a full match gives 5; used then tells where the
  // optional seconds would start.
  const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &t.year, &t.month, &t.day,
                                 &t.hour, &t.minute, &used);
  if (fields != 5) return std::nullopt;
  if (static_cast<std::size_t>(used) < copy.size()) {
    int more = 0;
    // What is left must be the seconds and nothing more: for "2026-12-27T23:59:00", used is 16 and
    // more is 3, which is the whole length of 19.
    if (std::sscanf(copy.c_str() + used, ":%2d%n", &t.second, &more) != 1 ||
        static_cast<std::size_t>(used + more) != copy.size()) {
      return std::nullopt;
    }
  }
  if (t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.hour < 0 || t.minute < 0 || t.second < 0) {
    return std::nullopt;
  }
  return t;
}

LocalDateTime AddSeconds(const LocalDateTime& at, long long seconds) {
  const long long total = SecondsOf(at) + seconds;
  // Rounds down before 1970 as well, which keeps rest within 0 to 86399: a total of -1 gives day
  // -1 and rest 86399, or 1969-12-31 23:59:59.
  const long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
  const long long rest = total - days * 86400;
  LocalDateTime out;
  CivilFromDays(days, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest % 3600 / 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

std::string DefaultDateTimeText(const LocalDateTime& at) {
  // Hours 0 and 12 both show as 12, told apart by AM and PM; 23 shows as 11 PM.
  const int hour12 = at.hour % 12 == 0 ? 12 : at.hour % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", at.month, at.day, at.year, hour12,
                at.minute, at.second, at.hour < 12 ? "AM" : "PM");
  return text;
}

std::string TodayText(const LocalDateTime& at) {
  LocalDateTime midnight = at;
  midnight.hour = midnight.minute = midnight.second = 0;
  return DefaultDateTimeText(midnight);
}

std::optional<LocalDateTime> ParseDefaultDateTimeText(std::string_view text) {
  const std::string copy(text);
  LocalDateTime t;
  int hour12 = 0;
  char half[3] = {};
  int used = 0;
  // The closing M is matched after the last counted field, so a text without it still gives 7
  // fields but leaves used at 0 and fails the length test.
  const int fields = std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2[AP]M%n", &t.month,
                                 &t.day, &t.year, &hour12, &t.minute, &t.second, half, &used);
  if (fields != 7 || static_cast<std::size_t>(used) != copy.size()) return std::nullopt;
  if (hour12 < 1 || hour12 > 12) return std::nullopt;
  // The remainder turns 12 into 0 first: 12 AM is hour 0, 12 PM is 12 and 11 PM is 23.
  t.hour = hour12 % 12 + (half[0] == 'P' ? 12 : 0);
  if (t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.minute < 0 || t.minute > 59 || t.second < 0 ||
      t.second > 59) {
    return std::nullopt;
  }
  // Only the writer's own form: scanf also takes signs, spaces and short fields.
  if (DefaultDateTimeText(t) != copy) return std::nullopt;
  return t;
}

bool SameDate(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::string IsoText(const LocalDateTime& at) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", at.year, at.month, at.day,
                at.hour, at.minute, at.second);
  return text;
}

LocalDateTime SystemLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  LocalDateTime t;
  // std::tm counts years from 1900 and months from 0.
  t.year = parts.tm_year + 1900;
  t.month = parts.tm_mon + 1;
  t.day = parts.tm_mday;
  t.hour = parts.tm_hour;
  t.minute = parts.tm_min;
  t.second = parts.tm_sec;
  return t;
}

}  // namespace platform
