#pragma once
// The shapes a MeshRenderer can draw. Each is a unit shape that fills the box from -0.5 to 0.5 on
// every axis it has; the renderer's size stretches it to any box:
//   Box       a cube
//   Sphere    a sphere, diameter 1
//   Capsule   along y: diameter 1, total height 1, hemispheres of the width's radius
//   Cylinder  along y: diameter 1, height 1
//   Plane     flat in x and z at y = 0, facing up
//   Quad      flat in x and y at z = 0, facing -z (toward a camera that looks along +z)
#include <cstdint>

#include "engine/math/vec3.h"

namespace eng {

enum class PrimitiveShape : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };

inline constexpr int kPrimitiveShapeCount = 6;

// Half-size of the unit shape's box: 0.5 on each axis, 0 across the flat shapes.
Vec3 PrimitiveExtents(PrimitiveShape shape);

// The shape as an index 0..kPrimitiveShapeCount-1; a value outside the enumeration (a corrupt
// load) reads as the box rather than indexing past a table.
int PrimitiveIndex(PrimitiveShape shape);

}  // namespace eng
