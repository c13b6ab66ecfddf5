#pragma once
// Became visible, became invisible: the callbacks of the components on a renderer's object, as
// the main camera's view volume takes the renderer in or leaves it out. The test is the one the
// window culls with (the renderer's world box against the camera's frustum), and it runs in the
// render phase with or without a window, so a headless run sees what the window would draw.
//
// Only renderers whose object has a component with either callback are watched, so a frame
// costs nothing for the rest of the scene. The view is the one the camera system wrote after
// the cameras moved (MainView); without a main camera nothing is visible.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace eng {

class Component;
class FigureRenderer;
class GameObject;
class MeshRenderer;
class World;

class VisibilitySystem final : public System {
 public:
  explicit VisibilitySystem(World& world);
  ~VisibilitySystem() override;
  VisibilitySystem(const VisibilitySystem&) = delete;
  VisibilitySystem& operator=(const VisibilitySystem&) = delete;

  // Whether a component of object listens for the callbacks.
  static bool HasListeners(const GameObject& object);

  void Watch(MeshRenderer& renderer);
  void Watch(FigureRenderer& figure);
  void Unwatch(const Component& renderer);
  // Seen by the main camera at the last render phase.
  bool IsVisible(const Component& renderer) const;
  std::size_t watchedCount() const { return entries_.size(); }

  void Render() override;

 private:
  struct Entry {
    Ref<Component> renderer;
    bool figure = false;
    bool visible = false;
  };
  void Add(Component& renderer, bool figure);
  static void Tell(GameObject& object, bool visible);

  World& world_;
  std::vector<Entry> entries_;
  bool walking_ = false;
  bool removed_ = false;  // an entry went during a walk; compacted after it
};

}  // namespace eng
