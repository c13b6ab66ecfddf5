/*
 * Turns numbers and durations into fixed-layout text. FormatNumber checks its pattern first, then
 * rounds once on a scaled value and places the point by cutting the digit string; the duration
 * functions limit their input before splitting it into two-digit fields.
 */
#include "engine/ui/number_format.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace eng {

namespace {

struct Pattern {
  int integerDigits = 0;
  int decimals = 0;
};

Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  bool point = false;
  for (char c : pattern) {
    if (c == '0') {
      (point ? p.decimals : p.integerDigits) += 1;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Parsing stops at the first unexpected character, so the count then falls short of the length:
  // "0.0x" counts 3 of 4. A pattern must also have a zero before the point and, if there is a
  // point, one after it.
  const bool whole =
      p.integerDigits > 0 && (!point || p.decimals > 0) &&
      static_cast<std::size_t>(p.integerDigits + p.decimals + (point ? 1 : 0)) == pattern.size();
  if (!whole || p.integerDigits > 20 || p.decimals > 15) {
    throw std::invalid_argument("number pattern \"" + std::string(pattern) +
                                "\": expected zeros with an optional point, as 0, 00 or 0.0");
  }
  return p;
}

std::string TwoDigits(long long v) {
  char buffer[32];
  // Two is a minimum width, so 100 minutes print as "100".
  std::snprintf(buffer, sizeof buffer, "%02lld", v);
  return buffer;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  const Pattern p = ParsePattern(pattern);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const double scale = std::pow(10.0, p.decimals);
  // std::round rounds halves away from zero. The text of the scaled value is taken once and cut
  // at the point, so large numbers keep all their digits.
  const double scaled = std::round(value * scale);
  // The largest double has 309 digits before the point, so sign, point and 15 decimals still fit.
  char buffer[400];
  if (!std::isfinite(scaled)) {  // so large that it has no fraction left to round
    std::snprintf(buffer, sizeof buffer, "%.*f", p.decimals, value);
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(scaled));
  std::string digits = buffer;
  const std::size_t wanted = static_cast<std::size_t>(p.integerDigits + p.decimals);
  // For 0.05 in "0.00" the scaled text is "5"; padded to "005", it is cut into "0" and "05".
  if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
  std::string out;
  // The sign comes from the rounded value: -0.4 in "0" becomes negative zero, which is not below
  // 0.
  if (scaled < 0) out += '-';
  out.append(digits, 0, digits.size() - static_cast<std::size_t>(p.decimals));
  if (p.decimals > 0) {
    out += '.';
    out.append(digits, digits.size() - static_cast<std::size_t>(p.decimals), std::string::npos);
  }
  return out;
}

std::string FormatMinutesSeconds(long long totalSeconds) {
  if (totalSeconds < 0) totalSeconds = 0;
  return TwoDigits(totalSeconds / 60) + ":" + TwoDigits(totalSeconds % 60);
}

std::string FormatHoursMinutesSeconds(double seconds) {
  if (std::isnan(seconds) || seconds < 0) seconds = 0;
  // Converting a double that is out of range for long long is undefined, so the limit comes before
  // the cast.
  if (seconds > 1e10) seconds = 1e10;
  const auto whole = static_cast<long long>(seconds);
  // 90061 seconds are 25 hours, 1 minute and 1 second, shown as "01:01:01".
  return TwoDigits(whole / 3600 % 24) + ":" + TwoDigits(whole / 60 % 60) + ":" +
         TwoDigits(whole % 60);
}

}  // namespace eng
