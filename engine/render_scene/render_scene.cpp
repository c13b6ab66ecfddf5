/*
 * Keeps the lists of live renderers and the current quality settings for one world. Renderers add
 * and remove themselves here, and the same calls start and stop their visibility tracking when
 * their object has a listener.
 */
#include "engine/render_scene/render_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render_scene/figure_renderer.h"
#include "engine/render_scene/mesh_renderer.h"
#include "engine/render_scene/visibility_system.h"

namespace eng {

RenderScene::RenderScene(World&) {}

void RenderScene::SetQuality(const RenderQuality& quality) {
  std::string problems;
  const RenderQuality sane = SanitizedQuality(quality, problems);
  if (!problems.empty()) Log::Warning("render quality: " + problems);
  // Compared after clamping, so asking for scale 5 twice warns twice but raises the version at
  // most once, and the targets are not rebuilt for nothing.
  if (sane == quality_) return;
  quality_ = sane;
  ++qualityVersion_;
}

void RenderScene::Add(MeshRenderer& renderer) {
  meshes_.Add(renderer, renderer.listIndex_);
  if (VisibilitySystem::HasListeners(renderer.gameObject())) {
    renderer.world().Service<VisibilitySystem>().Watch(renderer);
  }
}

void RenderScene::Remove(MeshRenderer& renderer) {
  meshes_.Remove(renderer.listIndex_);
  // Looked up without creating it: if no visibility system exists, nothing was being watched.
  if (VisibilitySystem* visibility = renderer.world().FindService<VisibilitySystem>()) {
    visibility->Unwatch(renderer);
  }
}

void RenderScene::Add(FigureRenderer& figure) {
  figures_.Add(figure, figure.listIndex_);
  if (VisibilitySystem::HasListeners(figure.gameObject())) {
    figure.world().Service<VisibilitySystem>().Watch(figure);
  }
}

void RenderScene::Remove(FigureRenderer& figure) {
  figures_.Remove(figure.listIndex_);
  if (VisibilitySystem* visibility = figure.world().FindService<VisibilitySystem>()) {
    visibility->Unwatch(figure);
  }
}

}  // namespace eng
