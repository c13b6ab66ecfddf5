/*
 * Turns the collected frame times into a mean, nearest-rank percentiles and a maximum, sorting a
 * copy so that the stored samples keep their order.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace app {

FrameFigures FrameStats::Figures() const {
  FrameFigures f;
  f.frames = samples_.size();
  if (samples_.empty()) return f;
  std::vector<float> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (float s : sorted) sum += s;
  auto rank = [&](double p) {
    const auto n = static_cast<double>(sorted.size());
    // Ranks count from 1: with 10 samples p50 gives ceil(5.0) = 5, which is sorted[4]. The clamp
    // keeps rounding from stepping outside the list.
    auto index = static_cast<std::size_t>(std::ceil(p * n));
    index = std::clamp<std::size_t>(index, 1, sorted.size());
    return static_cast<double>(sorted[index - 1]);
  };
  f.meanMs = sum / static_cast<double>(sorted.size());
  f.p50Ms = rank(0.50);
  f.p99Ms = rank(0.99);
  f.maxMs = sorted.back();
  return f;
}

}  // namespace app
