#pragma once
// What the window draws, kept per world with no display attached: the live renderers (only those,
// so a frame never walks idle objects), the scene-wide environment and the quality settings.
// Headless runs fill it just the same, so the game and the tests see one world either way.
//
//   RenderScene& scene = world.Service<RenderScene>();
//   scene.environment().fogStartDistance = 150;
#include <cstddef>

#include "engine/render_scene/active_list.h"
#include "engine/render_scene/environment.h"
#include "engine/render_scene/render_quality.h"

namespace eng {

class FigureRenderer;
class MeshRenderer;
class World;

class RenderScene {
 public:
  explicit RenderScene(World& world);

  const ActiveList<MeshRenderer>& meshes() const { return meshes_; }
  const ActiveList<FigureRenderer>& figures() const { return figures_; }

  Environment& environment() { return environment_; }
  const Environment& environment() const { return environment_; }

  const RenderQuality& quality() const { return quality_; }
  // Out-of-range values are brought into range with a warning naming them.
  void SetQuality(const RenderQuality& quality);
  // Counts every change, so the renderer rebuilds its targets only when something changed.
  std::size_t qualityVersion() const { return qualityVersion_; }

 private:
  friend class MeshRenderer;
  friend class FigureRenderer;

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(FigureRenderer& figure);
  void Remove(FigureRenderer& figure);

  ActiveList<MeshRenderer> meshes_;
  ActiveList<FigureRenderer> figures_;
  Environment environment_;
  RenderQuality quality_;
  std::size_t qualityVersion_ = 0;
};

}  // namespace eng
