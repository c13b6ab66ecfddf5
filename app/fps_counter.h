#pragma once
// Frames per second over each whole second, for --print-fps.
#include <chrono>
#include <cstdint>

namespace app {

class FpsCounter {
 public:
  using Clock = std::chrono::steady_clock;

  // Counts a frame that ended at now. Once at least a second has passed since the last report,
  // returns true with the rate over that time in fps.
  bool Frame(Clock::time_point now, double& fps);

 private:
  Clock::time_point since_{};
  std::int64_t frames_ = 0;
  bool started_ = false;
};

}  // namespace app
