#pragma once
// Where a drag on a radial wheel points. Slots sit in 60-degree sectors counter-clockwise from
// screen up: slot 0 straight up, slot 1 centred at 60 degrees (up and to the left), and so on. A
// wheel with fewer than six slots leaves the rest of the circle empty, and pointing there keeps
// whatever was chosen before.
#include "engine/math/vec2.h"

namespace game {

inline constexpr float kWheelDeadZone = 50;  // pixels: a shorter drag points straight up
inline constexpr float kWheelSectorDegrees = 60;
inline constexpr int kWheelSectors = 6;

// The drag with the dead zone applied: zero when shorter than kWheelDeadZone.
eng::Vec2 WheelDrag(eng::Vec2 base, eng::Vec2 current);

// Degrees from screen up to the drag, counter-clockwise (a drag to the left is positive), in
// [0, 360); 0 for a zero drag.
float WheelAngle(eng::Vec2 drag);

// The slot of a wheel of slotCount slots that the angle points at, or -1 where no slot is.
int WheelSector(float angle, int slotCount);

// The special wheel's reading, which follows its arrow rather than a fixed circle: the signed
// angle from screen up to the drag (counter-clockwise positive, -180 to 180; 0 for a zero drag),
// turned up by whole turns until it is no further than half a turn below the arrow's angle.
float UnwrappedWheelAngle(eng::Vec2 drag, float arrowAngle);

// The special wheel's slot for such an angle: 330 or more, or below 30, is slot 0, then one slot
// per 60 degrees counter-clockwise; -1 for an angle that is not a number.
int SpecialWheelSector(float angle);

}  // namespace game
