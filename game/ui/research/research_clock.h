#pragma once
// A research time as the research screen shows it: hours, minutes and seconds of the time left,
// two digits each ("00:10:00"). Whole days are not shown, so 25 hours read "01:00:00"; a time
// below zero (a finished research keeps counting) reads "00:00:00".
#include <string>

namespace game {

std::string ResearchClock(float seconds);

}  // namespace game
