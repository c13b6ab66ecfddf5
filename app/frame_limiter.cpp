/*
 * Works out how long to sleep so that frames start at an even rate, measured against a running
 * schedule.
 */
#include "app/frame_limiter.h"

#include <thread>

namespace app {

FrameLimiter::Clock::duration FrameLimiter::WaitAfter(Clock::time_point frameStart,
                                                      Clock::time_point now, int targetFps) {
  if (targetFps <= 0) {
    fps_ = 0;
    return Clock::duration::zero();
  }
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
  // A new rate restarts the schedule from this frame's start.
  if (targetFps != fps_) {
    fps_ = targetFps;
    next_ = frameStart;
  }
  // Stepping by whole periods, not from now, lets a short frame make up for a slightly late one.
  next_ += period;
  if (next_ > now) return next_ - now;
  // More than one period behind, the schedule restarts at now, so a long stall is not followed by
  // a burst of unpaced frames.
  if (now - next_ > period) next_ = now;
  return Clock::duration::zero();
}

void FrameLimiter::Pace(Clock::time_point frameStart, int targetFps) {
  const Clock::duration wait = WaitAfter(frameStart, Clock::now(), targetFps);
  if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace app
