#pragma once
// Vector rules the swing, the climb and the water moves share.
#include "engine/math/vec3.h"

namespace game::traversal {

constexpr float kTinyLength = 1e-5f;

inline float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

// Zero when the length is kTinyLength or less.
eng::Vec3 SafeNormalized(const eng::Vec3& v);
inline eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }
inline eng::Vec3 FlatUnit(const eng::Vec3& v) { return SafeNormalized(Flat(v)); }

// Degrees between the wall's inward direction and world up, minus 90: 0 for a vertical wall.
// -90 when the direction has no length.
float WallTilt(const eng::Vec3& intoWall);
// Whether a contact with that inward direction is a wall to climb (within 1 degree of vertical).
bool IsClimbableWall(const eng::Vec3& intoWall);

// Both normalised (a tiny vector counts as zero); true when they point exactly apart.
bool AreVectorsOpposite(const eng::Vec3& a, const eng::Vec3& b);

// The climbing direction on a wall for a camera looking along camFlat: straight up when looking
// at the wall, along planeRight (or against it) when looking along the wall, in between by the
// angle. planeRight when camFlat has no length.
eng::Vec3 FindForwardVectorOnWall(const eng::Vec3& camFlat, const eng::Vec3& planeRight);

}  // namespace game::traversal
