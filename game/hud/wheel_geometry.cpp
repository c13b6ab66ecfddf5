#include "game/hud/wheel_geometry.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace game {

eng::Vec2 WheelDrag(eng::Vec2 base, eng::Vec2 current) {
  const eng::Vec2 drag{current.x - base.x, current.y - base.y};
  if (drag.SqrMagnitude() < kWheelDeadZone * kWheelDeadZone) return {};
  return drag;
}

float WheelAngle(eng::Vec2 drag) {
  if (drag.x == 0 && drag.y == 0) return 0;
  float angle = std::atan2(-drag.x, drag.y) * eng::Mathf::Rad2Deg;
  if (angle < 0) angle += 360;
  // A hair below zero comes back as exactly 360 in float; it is the same direction as 0.
  if (angle >= 360) angle -= 360;
  return angle;
}

int WheelSector(float angle, int slotCount) {
  if (!std::isfinite(angle)) return -1;
  const float half = kWheelSectorDegrees / 2;
  const int sector =
      static_cast<int>(std::floor((angle + half) / kWheelSectorDegrees)) % kWheelSectors;
  return sector >= 0 && sector < slotCount ? sector : -1;
}

float UnwrappedWheelAngle(eng::Vec2 drag, float arrowAngle) {
  const float length = std::sqrt(drag.SqrMagnitude());
  // Adding zero turns a negative zero into a positive one, so that straight down reads 180 and
  // not -180, the top slot's side of the table.
  float angle = length < 1e-15f ? 0.0f : std::atan2(-drag.x + 0.0f, drag.y) * eng::Mathf::Rad2Deg;
  if (!std::isfinite(arrowAngle)) return angle;
  // The arrow reads from 0 to 360, so one turn is all it can take; the bound keeps a huge arrow
  // angle from spinning here.
  if (angle < arrowAngle - 180) {
    const float turns = std::ceil((arrowAngle - 180 - angle) / 360);
    if (turns > 4) return angle;
    angle += turns * 360;
  }
  return angle;
}

int SpecialWheelSector(float angle) {
  if (!std::isfinite(angle)) return -1;
  if (angle >= 330 || angle < 30) return 0;
  return static_cast<int>((angle - 30) / kWheelSectorDegrees) + 1;
}

}  // namespace game
