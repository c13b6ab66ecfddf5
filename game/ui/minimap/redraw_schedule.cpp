#include "game/ui/minimap/redraw_schedule.h"

#include <cmath>

namespace game {

bool RedrawSchedule::Frame(float realDelta) {
  if (!std::isfinite(realDelta) || realDelta < 0) {
    sinceDrawn_ = 0;
    return true;
  }
  sinceDrawn_ += realDelta;
  // A quarter of a frame of slack: frame deltas that add up to the interval only in exact
  // arithmetic still land on it.
  if (sinceDrawn_ + 0.25f * realDelta < kInterval) return false;
  sinceDrawn_ = 0;
  return true;
}

}  // namespace game
