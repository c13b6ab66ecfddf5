/*
 * Walks the scene's mesh and figure renderers and adds those that pass the camera's tests to the
 * caller's batches. A renderer goes through the layer mask first, then its layer's draw distance,
 * then the view volume, so the mask also guards the table lookup that follows it. The fill line is
 * state held in the batches: it is set just before a renderer's shapes go in and cleared before
 * its shadow, so it cannot leak into the next one.
 */
#include "engine/render/scene_collector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/figure_body.h"
#include "engine/render/figure_parts.h"
#include "engine/render_scene/figure_renderer.h"
#include "engine/render_scene/mesh_renderer.h"
#include "engine/render_scene/render_scene.h"
#include "engine/render_scene/shader_floats.h"

namespace eng {

namespace {

void AddBlob(const Bounds& caster, DrawBatches& out) {
  const float height = caster.Min().y;
  // Strength is 0.6 for a caster at or below the ground and falls linearly with height: a lowest
  // point at 6 of the 12 units gives 0.6 * (1 - 0.5) = 0.3.
  const float strength = 0.6f * (1 - std::clamp(height / kShadowFadeHeight, 0.0f, 1.0f));
  if (strength <= 0.01f) return;
  const float radius = std::max(caster.extents.x, caster.extents.z) * 1.15f;
  out.AddShadow({caster.center.x, 0, caster.center.z}, radius, strength);
}

// The world height a renderer's fill value reaches from its lowest point; none without one.
float FillLine(const ShaderFloats& floats, float base) {
  float height = 0;
  return floats.TryGet(kFillHeightProperty, height) ? base + height : kNoFillLine;
}

// The range test comes before the shift, because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. LimitSquared leans on the same test for its array index.
bool InMask(const Component& renderer, std::uint32_t layerMask) {
  const int layer = renderer.gameObject().layer();
  return layer >= 0 && layer < 32 && (layerMask >> layer & 1u) != 0;
}

// The layer's draw distance, squared; 0 for none. Only called for a layer in the mask (0..31).
float LimitSquared(const Component& renderer, const LayerCull& cull) {
  const float limit = cull.distances[static_cast<std::size_t>(renderer.gameObject().layer())];
  return limit > 0 ? limit * limit : 0;
}

// Squared distance from the eye to the nearest point of the box. An axis on which the eye lies
// within the extents adds 0, so an eye inside gets 0; an offset of 5 with an extent of 2 on x
// alone gives 9.
float DistanceSquared(const Bounds& bounds, const Vec3& eye) {
  const Vec3 d = eye - bounds.center;
  const float x = std::max(std::fabs(d.x) - bounds.extents.x, 0.0f);
  const float y = std::max(std::fabs(d.y) - bounds.extents.y, 0.0f);
  const float z = std::max(std::fabs(d.z) - bounds.extents.z, 0.0f);
  return x * x + y * y + z * z;
}

}  // namespace

void CollectScene(const RenderScene& scene, const Frustum& view, std::uint32_t layerMask,
                  DrawBatches& out, CollectStats& stats) {
  LayerCull cull;
  cull.layerMask = layerMask;
  CollectScene(scene, view, cull, out, stats);
}

void CollectScene(const RenderScene& scene, const Frustum& view, const LayerCull& cull,
                  DrawBatches& out, CollectStats& stats) {
  const auto& meshes = scene.meshes();
  // Adds to the caller's counts without resetting them; renderers the mask rejects count as tested
  // too.
  stats.tested += meshes.size();
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    const MeshRenderer& mesh = meshes[i];
    if (!InMask(mesh, cull.layerMask)) continue;
    const Mat4 placement = mesh.PlacementMatrix();
    const Bounds bounds =
        TransformedBounds(ScaledColumns(placement, mesh.size()), PrimitiveExtents(mesh.shape()));
    const float limit = LimitSquared(mesh, cull);
    if (limit > 0 && DistanceSquared(bounds, cull.eye) > limit) continue;
    if (!view.Intersects(bounds)) continue;
    out.SetFillLine(FillLine(mesh.shaderFloats(), bounds.Min().y));
    out.AddShape(mesh.shape(), placement, mesh.size(), mesh.color());
    out.ClearFillLine();
    if (mesh.castShadow()) AddBlob(bounds, out);
    ++stats.drawn;
  }
  const auto& figures = scene.figures();
  stats.tested += figures.size();
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const FigureRenderer& figure = figures[i];
    if (!InMask(figure, cull.layerMask)) continue;
    const float limit = LimitSquared(figure, cull);
    if (limit > 0 && (figure.transform().position() - cull.eye).SqrMagnitude() > limit) continue;
    if (CollectFigure(figure, view, out)) ++stats.drawn;
  }
}

// Tries the body first and falls back to posed parts when PoseFigureBody returns false; both
// branches set bounds and labelPoint for the shared tail. A figure outside the view returns before
// a fill line is set, so there is nothing to clear on that path.
bool CollectFigure(const FigureRenderer& figure, const Frustum& view, DrawBatches& out) {
  Bounds bounds;
  Vec3 labelPoint;
  FigureBody body;
  if (PoseFigureBody(figure, body)) {
    if (!view.Intersects(body.bounds)) return false;
    out.SetFillLine(FillLine(figure.shaderFloats(), figure.transform().position().y));
    AppendFigureBody(body, figure.color(), figure.accent(), figure.pattern(), out);
    bounds = body.bounds;
    labelPoint = body.labelPoint;
  } else {
    const FigurePose pose = PoseFigure(figure);
    if (!view.Intersects(pose.bounds)) return false;
    out.SetFillLine(FillLine(figure.shaderFloats(), figure.transform().position().y));
    AppendFigureParts(pose, figure.color(), out);
    bounds = pose.bounds;
    labelPoint = pose.labelPoint;
  }
  out.ClearFillLine();
  if (figure.castShadow()) AddBlob(bounds, out);
  const FigureRenderer::Clip clip = figure.CurrentClip();
  if (!clip.name.empty()) out.AddLabel({labelPoint, clip.name, clip.phase});
  return true;
}

}  // namespace eng
