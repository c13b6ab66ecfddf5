#pragma once
// The minimap's and the navigator's geometry: how far one ground direction turns to another,
// and the distance read-outs.
#include <string>

#include "engine/math/vec3.h"

namespace game {

// The vector with its height removed: its shadow on the ground.
eng::Vec3 Flattened(const eng::Vec3& v);

// The angle in degrees between from and to (0 to 180; 0 when either is almost no length),
// negative when the turn from from to to about the vertical axis runs counter-clockwise seen from
// above (x right, z forward).
float TurnAngle(const eng::Vec3& from, const eng::Vec3& to);

// Whole metres followed by "m" ("13m" for 12.6). A distance too far to count (or not a number)
// reads as the largest count rather than overflowing.
std::string MetresText(float metres);

}  // namespace game
