#pragma once
// Numbers and durations as the HUD shows them.
#include <string>
#include <string_view>

namespace eng {

// A number in a pattern of zeros with an optional point: "0" (whole, rounded), "00" (at least two
// digits), "0.0" (one decimal), "0.00" and so on. Halves round away from zero (2.5 is "3", -2.5 is
// "-3"); a result that rounds to zero never shows a minus sign; not-a-number shows "NaN" and
// infinities "Infinity" or "-Infinity". Any other pattern throws std::invalid_argument.
std::string FormatNumber(double value, std::string_view pattern);

// Whole seconds as minutes and seconds, each at least two digits: 125 is "02:05", 3600 "60:00".
// Negative counts show as "00:00".
std::string FormatMinutesSeconds(long long totalSeconds);

// A duration as hours, minutes and seconds of the day, each two digits; whole days are not shown
// (25 hours is "01:00:00") and fractions of a second are dropped. The duration is first kept
// within 0 to 10^10 seconds; not-a-number counts as 0.
std::string FormatHoursMinutesSeconds(double seconds);

}  // namespace eng
