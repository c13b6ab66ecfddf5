/*
 * Keeps an icon listed with the minimap while it is enabled, lays it flat each late update and
 * answers whether it is in range. The manager reads that answer and isOnBorder to decide on a
 * border icon, which links itself back through SetBorder and reads the colour from here.
 */
#include "game/ui/minimap/minimap_icon.h"

#include "engine/core/transform.h"
#include "engine/render_scene/mesh_renderer.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/minimap/border_icon.h"
#include "game/ui/minimap/minimap_manager.h"

namespace game {

MinimapManager* SceneMinimap(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? SceneReferences::As<MinimapManager>(refs->minimapManager) : nullptr;
}

void MinimapIcon::OnEnable() {
  // Dropping the old link makes a leftover border icon stale, and clearing the flag gives an icon
  // marked after a failed template another try.
  isOnBorder = false;
  border_ = nullptr;
  if (MinimapManager* minimap = SceneMinimap(world())) minimap->Register(*this);
}

void MinimapIcon::OnDisable() {
  isOnBorder = false;
  border_ = nullptr;
  if (MinimapManager* minimap = SceneMinimap(world())) minimap->Unregister(*this);
}

void MinimapIcon::LateUpdate() {
  float yaw = 0;
  if (alwaysUp) {
    yaw = MainCameraYaw(world());
  } else if (const eng::Transform* parent = transform().parent()) {
    // A parent turned to 90 degrees gives a yaw of 0, the same as having no parent.
    yaw = parent->eulerAngles().y - 90;
  }
  transform().SetEulerAngles({90, yaw, 0});
}

bool MinimapIcon::isInMinimapRange() const {
  const MinimapManager* minimap = SceneMinimap(world());
  const MinimapCamera* view = minimap ? minimap->minimapCamera.Get() : nullptr;
  const eng::Camera* lens = view ? view->camera() : nullptr;
  // Answering true stops new border icons from being made while there is no view to measure
  // against.
  if (!lens) return true;
  const eng::Vec3 from = view->transform().position();
  const eng::Vec3 at = transform().position();
  const float dx = at.x - from.x;
  const float dz = at.z - from.z;
  const float size = lens->orthographicSize();
  // Squares are compared to spare a root. With size 50, an icon 30 and 40 away gives 2500 < 2500,
  // so one exactly on the edge is out of range.
  return dx * dx + dz * dz < size * size;
}

eng::Color MinimapIcon::color() const {
  const eng::MeshRenderer* mark = GetComponent<eng::MeshRenderer>();
  return mark ? mark->color() : eng::Color::white;
}

BorderIcon* MinimapIcon::border() const { return border_.Get(); }

// Flag and reference change together, because the manager tests just the flag.
void MinimapIcon::SetBorder(BorderIcon* border) {
  border_ = border;
  isOnBorder = border != nullptr;
}

}  // namespace game

SF_REGISTER(game::MinimapIcon, "Game.MinimapIcon", SF_BASES(eng::Component));
