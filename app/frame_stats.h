#pragma once
// Frame-time figures of the simulation, for the run report and the benchmarks.
#include <cstddef>
#include <vector>

namespace app {

struct FrameFigures {
  std::size_t frames = 0;
  double meanMs = 0;
  double p50Ms = 0;
  double p99Ms = 0;
  double maxMs = 0;
};

class FrameStats {
 public:
  FrameStats() { samples_.reserve(1 << 14); }
  void Add(double ms) { samples_.push_back(static_cast<float>(ms)); }
  // Nearest-rank percentiles over every sample so far.
  FrameFigures Figures() const;

 private:
  std::vector<float> samples_;
};

}  // namespace app
