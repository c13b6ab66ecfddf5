#pragma once
// What fails a soak run: a sanitizer report or an error line of the game's own in its output,
// and memory that keeps growing once the game has settled.
#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// The lines of log that fail the run, in order.
std::vector<std::string> FaultLines(const std::string& log);

// Resident memory over the run, sampled at even intervals of real time.
struct MemoryFigures {
  std::int64_t settledKb = 0;  // the most held in the middle fifth of the run
  std::int64_t endKb = 0;      // the most held in its last fifth
  std::int64_t peakKb = 0;
  std::int64_t growthKb() const { return endKb - settledKb; }
};

// False when there are too few samples to tell the middle from the end.
bool Figures(const std::vector<std::int64_t>& samplesKb, MemoryFigures& out);

}  // namespace soak
