#include "tools/soak/soak_checks.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

namespace soak {

namespace {

// Lines the game writes to its error log in normal play, by design: the banner's state whenever
// it is asked. Anything else at the error level is a fault of the game's own.
bool WrittenByDesign(std::string_view line) {
  return line == "error: Show banner : True" || line == "error: Show banner : False";
}

}  // namespace

std::vector<std::string> FaultLines(const std::string& log) {
  // The sanitizers' own report heads, and the prefix the game's log gives its error lines.
  constexpr std::array<std::string_view, 6> kMarks{"ERROR: AddressSanitizer",
                                                   "ERROR: LeakSanitizer",
                                                   "runtime error:",
                                                   "SUMMARY: UndefinedBehaviorSanitizer",
                                                   "SUMMARY: AddressSanitizer",
                                                   "WARNING: AddressSanitizer"};
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const bool mark = std::any_of(kMarks.begin(), kMarks.end(), [&](std::string_view m) {
      return line.find(m) != std::string::npos;
    });
    if (mark || (line.starts_with("error: ") && !WrittenByDesign(line))) out.push_back(line);
  }
  return out;
}

bool Figures(const std::vector<std::int64_t>& samplesKb, MemoryFigures& out) {
  const std::size_t n = samplesKb.size();
  if (n < 10) return false;
  // Loading happens in the first part of a run; the middle fifth is the game settled, and any
  // steady leak shows as the last fifth holding more.
  auto most = [&](std::size_t from, std::size_t to) {
    return *std::max_element(samplesKb.begin() + static_cast<std::ptrdiff_t>(from),
                             samplesKb.begin() + static_cast<std::ptrdiff_t>(to));
  };
  out.settledKb = most(n * 2 / 5, n * 3 / 5);
  out.endKb = most(n * 4 / 5, n);
  out.peakKb = most(0, n);
  return true;
}

}  // namespace soak
