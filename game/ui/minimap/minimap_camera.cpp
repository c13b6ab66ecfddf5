/*
 * Places the minimap camera over the hero, turns it, then asks the redraw schedule whether this
 * frame's picture is due. MapUp gives border icons the direction that matches this turn.
 */
#include "game/ui/minimap/minimap_camera.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/ui/minimap/turn_angle.h"

namespace game {

float MainCameraYaw(const eng::World& world) {
  const eng::Camera* main = eng::Camera::main(world);
  return main ? main->transform().eulerAngles().y : 0.0f;
}

void MinimapCamera::LateUpdate() {
  eng::Transform& self = transform();
  // Without a hero the camera stays where it last stood but still turns and redraws.
  if (const PlayerManager* hero = ScenePlayer(world())) {
    const eng::Vec3 at = hero->transform().position();
    self.SetPosition({at.x, self.position().y, at.z});
  }
  self.SetEulerAngles({90, isLocked ? 0.0f : MainCameraYaw(world()), 0});
  // Called even when there is no lens, since the schedule adds up the time passed to it.
  const bool due = redraw_.Frame(world().clock().unscaledDeltaTime());
  if (eng::Camera* lens = camera()) lens->SetTextureRedrawDue(due);
}

void MinimapCamera::OnDisable() {
  // A fresh schedule starts at infinity, so the first frame after enabling again draws.
  redraw_ = {};
  if (eng::Camera* lens = camera()) lens->SetTextureRedrawDue(true);
}

eng::Vec3 MinimapCamera::MapUp() const {
  if (isLocked) return eng::Vec3::forward;
  const eng::Camera* main = eng::Camera::main(world());
  // TurnAngle answers 0 for a vector with no length.
  return main ? Flattened(main->transform().forward()) : eng::Vec3{};
}

}  // namespace game

SF_REGISTER(game::MinimapCamera, "Game.MinimapCamera", SF_BASES(eng::Component));
