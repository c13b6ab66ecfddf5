#include "engine/render/draw_batches.h"

#include <algorithm>
#include <cmath>

#include "engine/render_scene/mesh_renderer.h"

namespace eng {

void DrawBatches::Clear() {
  for (auto& batch : solid_) batch.clear();
  for (auto& batch : transparent_) batch.clear();
  shadows_.clear();
  labels_.clear();
  fillLine_ = kNoFillLine;
}

namespace {

// A half-turn about x: a hemisphere's top to the bottom, keeping its faces' winding.
constexpr Mat4 kFlipOverX{{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}};

float ColumnLength(const Mat4& m, int column) {
  const auto c = static_cast<std::size_t>(column * 4);
  return Vec3{m.m[c], m.m[c + 1], m.m[c + 2]}.Magnitude();
}

// Half the widest of the unit shape's axes across its round cross-section (x and z).
float RoundRadius(const Mat4& model) {
  return 0.5f * std::max(ColumnLength(model, 0), ColumnLength(model, 2));
}

// How far the stretched unit box reaches from its centre: half its diagonal.
float Reach(const Mat4& model) {
  const float x = ColumnLength(model, 0);
  const float y = ColumnLength(model, 1);
  const float z = ColumnLength(model, 2);
  return 0.5f * std::sqrt(x * x + y * y + z * z);
}

bool Outside(const Frustum& view, const Vec3& centre, float reach) {
  for (const Plane& p : view.planes()) {
    // Written so that a NaN distance leaves the copy out rather than drawing garbage.
    if (!(p.GetDistanceToPoint(centre) + reach >= 0)) return true;
  }
  return false;
}

}  // namespace

void DrawBatches::AddShape(PrimitiveShape shape, const Mat4& placement, const Vec3& size,
                           const Color& color) {
  switch (shape) {
    // The flat shapes have no depth to stretch; a zero there would only flatten their normals.
    case PrimitiveShape::Plane:
      Push(DrawMesh::Plane, 0, ScaledColumns(placement, {size.x, 1, size.z}), color);
      return;
    case PrimitiveShape::Quad:
      Push(DrawMesh::Quad, 0, ScaledColumns(placement, {size.x, size.y, 1}), color);
      return;
    case PrimitiveShape::Sphere: {
      const Mat4 model = ScaledColumns(placement, size);
      const float radius = std::max(RoundRadius(model), 0.5f * ColumnLength(model, 1));
      Push(DrawMesh::Sphere, DetailOf(model, radius), model, color);
      return;
    }
    case PrimitiveShape::Cylinder: {
      const Mat4 model = ScaledColumns(placement, size);
      Push(DrawMesh::Cylinder, DetailOf(model, RoundRadius(model)), model, color);
      return;
    }
    case PrimitiveShape::Capsule:
      AddCapsule(placement, size, color);
      return;
    case PrimitiveShape::Box:
      break;
  }
  // A box, and whatever a corrupt value names.
  Push(DrawMesh::Box, 0, ScaledColumns(placement, size), color);
}

void DrawBatches::AddCapsule(const Mat4& placement, const Vec3& size, const Color& color) {
  const Mat4 whole = ScaledColumns(placement, size);
  const int detail = DetailOf(whole, RoundRadius(whole));
  const float diameter = std::min(size.x, size.z);
  const float body = std::max(size.y - diameter, 0.0f);
  const float capHeight = std::min(diameter, size.y);
  // Shorter than wide, the caps meet as one ball and there is no body between them.
  if (body > 0) {
    Push(DrawMesh::Tube, detail, ScaledColumns(placement, {size.x, body, size.z}), color);
  }
  for (const float end : {-0.5f, 0.5f}) {
    Mat4 cap = placement * Mat4::Translate({0, end * body, 0});
    if (end < 0) cap = cap * kFlipOverX;
    Push(DrawMesh::Hemisphere, detail, ScaledColumns(cap, {size.x, capHeight, size.z}), color);
  }
}

int DrawBatches::DetailOf(const Mat4& model, float radius) const {
  return DetailLevel(detailView_, model.GetPosition(), radius, Reach(model));
}

void DrawBatches::AddShadow(const Vec3& groundPoint, float radius, float strength) {
  // Lifted a little off the ground so it never fights the ground's depth.
  const Vec3 at{groundPoint.x, groundPoint.y + 0.03f, groundPoint.z};
  InstanceData d;
  d.model = Mat4::TRS(at, Quat::identity, {radius * 2, 1, radius * 2}).m;
  d.color = {0, 0, 0, std::clamp(strength, 0.0f, 1.0f)};
  shadows_.push_back(d);
}

std::size_t DrawBatches::shapeInstanceCount() const {
  std::size_t n = 0;
  for (const auto& batch : solid_) n += batch.size();
  for (const auto& batch : transparent_) n += batch.size();
  return n;
}

void DrawBatches::SortForView(const Vec3& eye) {
  for (auto& batch : solid_) Sort(batch, eye, true);
  for (auto& batch : transparent_) Sort(batch, eye, false);
}

void DrawBatches::Sort(std::vector<InstanceData>& batch, const Vec3& eye, bool nearestFirst) {
  if (batch.size() < 2) return;
  order_.clear();
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const auto& m = batch[i].model;
    const Vec3 d{m[12] - eye.x, m[13] - eye.y, m[14] - eye.z};
    // Negated for farthest first, so one ascending sort serves both.
    const float key = nearestFirst ? d.SqrMagnitude() : -d.SqrMagnitude();
    order_.emplace_back(key, static_cast<std::uint32_t>(i));
  }
  std::sort(order_.begin(), order_.end());
  sorted_.clear();
  for (const auto& [key, index] : order_) sorted_.push_back(batch[index]);
  batch.swap(sorted_);
}

void DrawBatches::Push(DrawMesh mesh, int detail, const Mat4& model, const Color& color) {
  if (cull_ && Outside(*cull_, model.GetPosition(), Reach(model))) return;
  auto& batches = color.a < kSolidAlpha ? transparent_ : solid_;
  batches[static_cast<std::size_t>(DrawMeshSlot(mesh, detail))].push_back(
      {model.m, {color.r, color.g, color.b, color.a}, {fillLine_, 0, 0, 0}});
}

}  // namespace eng
