#include "app/fps_counter.h"

namespace app {

bool FpsCounter::Frame(Clock::time_point now, double& fps) {
  if (!started_) {
    // The first frame opens the window of time; it is not counted inside it.
    started_ = true;
    since_ = now;
    frames_ = 0;
    return false;
  }
  ++frames_;
  const double seconds = std::chrono::duration<double>(now - since_).count();
  if (seconds < 1.0) return false;
  fps = static_cast<double>(frames_) / seconds;
  since_ = now;
  frames_ = 0;
  return true;
}

}  // namespace app
