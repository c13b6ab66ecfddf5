/*
 * Places a unit shape in the world and keeps its renderer on the world's RenderScene list while
 * enabled. The object's matrix, the offset and the size combine into one model matrix, and the
 * culling box is computed from that same matrix, so the two agree.
 */
#include "engine/render_scene/mesh_renderer.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render_scene/render_scene.h"

SF_REGISTER(eng::MeshRenderer, "Eng.MeshRenderer", SF_BASES(eng::Component));

namespace eng {

MeshRenderer::~MeshRenderer() {
  if (listIndex_ >= 0) {
    // FindService can come back null, and then there is no list left to leave.
    if (RenderScene* scene = world().FindService<RenderScene>()) scene->Remove(*this);
  }
}

Mat4 MeshRenderer::PlacementMatrix() const {
  return transform().localToWorldMatrix() * Mat4::Translate(offset_);
}

Mat4 MeshRenderer::ModelMatrix() const { return ScaledColumns(PlacementMatrix(), size_); }

Mat4 ScaledColumns(Mat4 m, const Vec3& size) {
  for (int row = 0; row < 3; ++row) {
    m.m[0 * 4 + row] *= size.x;
    m.m[1 * 4 + row] *= size.y;
    m.m[2 * 4 + row] *= size.z;
  }
  return m;
}

Bounds MeshRenderer::WorldBounds() const {
  return TransformedBounds(ModelMatrix(), PrimitiveExtents(shape_));
}

Bounds TransformedBounds(const Mat4& model, const Vec3& extents) {
  Bounds b;
  b.center = model.GetPosition();
  for (int row = 0; row < 3; ++row) {
    // Absolute values keep a rotated box from shrinking: a unit cube turned 45 degrees about y
    // gets 0.707 * 0.5 twice, about 0.707, in x.
    b.extents[row] = std::fabs(model.m[0 * 4 + row]) * extents.x +
                     std::fabs(model.m[1 * 4 + row]) * extents.y +
                     std::fabs(model.m[2 * 4 + row]) * extents.z;
  }
  return b;
}

void MeshRenderer::OnEnable() { world().Service<RenderScene>().Add(*this); }

void MeshRenderer::OnDisable() {
  if (RenderScene* scene = world().FindService<RenderScene>()) scene->Remove(*this);
}

}  // namespace eng
