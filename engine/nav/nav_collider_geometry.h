#pragma once
// Turns static physics colliders into what a navigation mesh is baked from. Ground colliders add
// their surfaces as walkable triangles (any orientation: slope decides what is walked); obstacle
// colliders add solid volume no agent may stand in.
#include "engine/nav/nav_geometry.h"

namespace eng {

class Collider;

// Adds the collider as ground or as an obstacle, in world space. Returns false (adding nothing)
// for a shape that has no volume or surface to add.
bool AddColliderGeometry(const Collider& collider, bool ground, NavGeometry& geometry);

}  // namespace eng
