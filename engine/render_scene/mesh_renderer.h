#pragma once
// Draws a primitive shape with a flat colour at its object. The shape's unit box (see
// primitive_shape.h) is stretched to size and moved by offset in the object's own space, so one
// object can carry a building's box or a car's body without extra children. While live (enabled
// on an active object) it is on the world's RenderScene list the window draws from.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/vec3.h"
#include "engine/render_scene/primitive_shape.h"
#include "engine/render_scene/shader_floats.h"

namespace eng {

class MeshRenderer : public Component, public IShaderFloatsRenderer {
  SF_TYPE(MeshRenderer)

  template <class V>
  void Fields(V& v) {
    v("shape", shape_);
    v("color", color_);
    v("size", size_);
    v("offset", offset_);
    v("castShadow", castShadow_);
  }

  ~MeshRenderer() override;

  PrimitiveShape shape() const { return shape_; }
  void SetShape(PrimitiveShape shape) { shape_ = shape; }
  // Alpha below 1 draws the shape see-through, after the solid ones.
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size) { size_ = size; }
  const Vec3& offset() const { return offset_; }
  void SetOffset(const Vec3& offset) { offset_ = offset; }
  // A soft dark disc on the ground below the shape.
  bool castShadow() const { return castShadow_; }
  void SetCastShadow(bool on) { castShadow_ = on; }

  // Named values the window's shader reads (see shader_floats.h); not saved with the object.
  ShaderFloats& shaderFloats() override { return shaderFloats_; }
  const ShaderFloats& shaderFloats() const { return shaderFloats_; }

  // Where the shape sits: the object's matrix, then offset (no size).
  Mat4 PlacementMatrix() const;
  // The unit shape to world: the placement, then size.
  Mat4 ModelMatrix() const;
  // The world box around the drawn shape; what culling tests.
  Bounds WorldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;

  PrimitiveShape shape_ = PrimitiveShape::Box;
  Color color_ = Color::white;
  Vec3 size_ = Vec3::one;
  Vec3 offset_;
  bool castShadow_ = false;
  ShaderFloats shaderFloats_;
  std::int32_t listIndex_ = -1;
};

// The matrix with its three basis columns stretched by size: m * Scale(size), without the product.
Mat4 ScaledColumns(Mat4 m, const Vec3& size);
// The world box around a unit shape of these half-extents drawn through model: exact for the
// box's corners under any affine matrix.
Bounds TransformedBounds(const Mat4& model, const Vec3& extents);

}  // namespace eng
