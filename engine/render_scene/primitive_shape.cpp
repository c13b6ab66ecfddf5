/*
 * Registers the shape names for data and maps a shape to its half-size or a table index.
 */
#include "engine/render_scene/primitive_shape.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(eng::PrimitiveShape, "Eng.PrimitiveShape", Box, Sphere, Capsule, Cylinder, Plane,
                 Quad);

namespace eng {

Vec3 PrimitiveExtents(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Plane:
      return {0.5f, 0, 0.5f};
    case PrimitiveShape::Quad:
      return {0.5f, 0.5f, 0};
    default:
      return {0.5f, 0.5f, 0.5f};
  }
}

int PrimitiveIndex(PrimitiveShape shape) {
  const int i = static_cast<int>(shape);
  // A stored value of 9 gives 0, the box, so callers can index without checking.
  return i >= 0 && i < kPrimitiveShapeCount ? i : 0;
}

}  // namespace eng
