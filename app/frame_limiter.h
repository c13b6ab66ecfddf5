#pragma once
// Keeps frames to the target frame rate by sleeping out what is left of each frame's slot. Slots
// are laid on a fixed grid, so a frame that overslept a little is followed by a shorter wait and
// the rate holds on average; a frame that ran later than a whole slot starts a new grid instead
// of racing through a burst of catch-up frames.
#include <chrono>

namespace app {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // After a frame that began at frameStart, with now the end of its work: how long to sleep
  // before the next frame. A target of 0 or less means no limit.
  Clock::duration WaitAfter(Clock::time_point frameStart, Clock::time_point now, int targetFps);
  // Sleeps that long.
  void Pace(Clock::time_point frameStart, int targetFps);

 private:
  Clock::time_point next_{};
  int fps_ = 0;
};

}  // namespace app
