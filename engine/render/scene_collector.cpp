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

bool InMask(const Component& renderer, std::uint32_t layerMask) {
  const int layer = renderer.gameObject().layer();
  return layer >= 0 && layer < 32 && (layerMask >> layer & 1u) != 0;
}

}  // namespace

void CollectScene(const RenderScene& scene, const Frustum& view, std::uint32_t layerMask,
                  DrawBatches& out, CollectStats& stats) {
  const auto& meshes = scene.meshes();
  stats.tested += meshes.size();
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    const MeshRenderer& mesh = meshes[i];
    if (!InMask(mesh, layerMask)) continue;
    const Mat4 placement = mesh.PlacementMatrix();
    const Bounds bounds =
        TransformedBounds(ScaledColumns(placement, mesh.size()), PrimitiveExtents(mesh.shape()));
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
    if (InMask(figures[i], layerMask) && CollectFigure(figures[i], view, out)) ++stats.drawn;
  }
}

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
