#pragma once
// When the minimap's camera draws a new picture. A map the size of a thumbnail need not keep up
// with every frame: it is drawn about 30 times a second of real time (every second frame at 60),
// and the texture shows the last picture in between. At 30 frames a second or fewer it draws
// every frame. Real time, so a paused or slowed game still sees its map move.
#include <limits>

namespace game {

class RedrawSchedule {
 public:
  static constexpr float kInterval = 1.0f / 30.0f;

  // Whether the frame that took realDelta seconds draws. The first frame always does, and so does
  // one whose delta is not a usable number (the clock cannot say how long the picture has stood).
  bool Frame(float realDelta);

 private:
  float sinceDrawn_ = std::numeric_limits<float>::infinity();
};

}  // namespace game
