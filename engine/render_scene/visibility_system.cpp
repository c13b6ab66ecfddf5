/*
 * Tracks which watched renderers the main camera sees and tells the components on their objects
 * when that changes. Watch adds an entry, Render compares its world box with the camera's frustum
 * once per pass, and Tell runs the callbacks only when the answer differs from the stored one.
 * Callbacks may watch or unwatch renderers during the pass, so entries are emptied in place and
 * erased once the walk ends.
 */
#include "engine/render_scene/visibility_system.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/main_view.h"
#include "engine/core/world.h"
#include "engine/math/bounds.h"
#include "engine/math/frustum.h"
#include "engine/render_scene/figure_renderer.h"
#include "engine/render_scene/mesh_renderer.h"

namespace eng {

namespace {

bool Listens(const Component& c) {
  return c.hooks().Has(Hook::OnBecameVisible) || c.hooks().Has(Hook::OnBecameInvisible);
}

// A figure stands on its object: a box of its height, as wide as it is tall.
Bounds FigureBounds(const FigureRenderer& figure) {
  const float h = figure.height();
  const Vec3 base = figure.transform().position();
  return Bounds(base + Vec3{0, h / 2, 0}, Vec3{h, h, h});
}

}  // namespace

VisibilitySystem::VisibilitySystem(World& world) : world_(world) {}

VisibilitySystem::~VisibilitySystem() { world_.RemoveSystem(*this); }

bool VisibilitySystem::HasListeners(const GameObject& object) {
  for (int i = 0; i < object.componentCount(); ++i) {
    if (Listens(object.GetComponentAt(i))) return true;
  }
  return false;
}

void VisibilitySystem::Watch(MeshRenderer& renderer) { Add(renderer, false); }
void VisibilitySystem::Watch(FigureRenderer& figure) { Add(figure, true); }

void VisibilitySystem::Add(Component& renderer, bool figure) {
  for (const Entry& e : entries_) {
    // A second Watch keeps the entry and its visible state, so the callback is not repeated.
    if (e.renderer.Get() == &renderer) return;
  }
  // Entries start as not visible: the first pass that sees the renderer reports it, and one that
  // starts out of view reports nothing.
  entries_.push_back({&renderer, figure, false});
}

void VisibilitySystem::Unwatch(const Component& renderer) {
  for (Entry& e : entries_) {
    if (e.renderer.Get() != &renderer) continue;
    // Emptied, not erased, because erasing during Render's walk would shift later entries under
    // its index and one would be skipped.
    e.renderer.Reset();
    removed_ = true;
  }
  if (!walking_ && removed_) {
    std::erase_if(entries_, [](const Entry& e) { return !e.renderer.Get(); });
    removed_ = false;
  }
}

bool VisibilitySystem::IsVisible(const Component& renderer) const {
  for (const Entry& e : entries_) {
    if (e.renderer.Get() == &renderer) return e.visible;
  }
  return false;
}

void VisibilitySystem::Tell(GameObject& object, bool visible) {
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.GetComponentAt(i);
    if (!c.isActiveAndEnabled()) continue;
    if (visible) {
      c.OnBecameVisible();
    } else {
      c.OnBecameInvisible();
    }
  }
}

void VisibilitySystem::Render() {
  if (entries_.empty()) return;
  const MainView* main = world_.FindService<MainView>();
  // Without a valid view everything counts as unseen, so renderers that were visible are told they
  // no longer are; the identity matrix is only a filler.
  const bool seeing = main && main->valid;
  const Frustum view = Frustum::FromViewProjection(seeing ? main->viewProjection : Mat4{});
  walking_ = true;
  // By index: a callback may switch renderers on or off, which adds or drops entries.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Component* renderer = entries_[i].renderer.Get();
    if (!renderer) continue;
    // The flag set by the matching Watch overload is what makes the static_cast correct.
    const Bounds box = entries_[i].figure
                           ? FigureBounds(static_cast<const FigureRenderer&>(*renderer))
                           : static_cast<const MeshRenderer&>(*renderer).WorldBounds();
    const bool visible = seeing && view.Intersects(box);
    if (visible == entries_[i].visible) continue;
    // Stored before the callbacks, so IsVisible already gives the new answer inside them. They may
    // also grow the vector, so no reference to an entry is held across Tell.
    entries_[i].visible = visible;
    Tell(renderer->gameObject(), visible);
  }
  walking_ = false;
  if (removed_) {
    std::erase_if(entries_, [](const Entry& e) { return !e.renderer.Get(); });
    removed_ = false;
  }
}

}  // namespace eng
