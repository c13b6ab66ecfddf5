/*
 * Projects a point above the target onto the screen each frame, moves the plate there and switches
 * its content to match.
 */
#include "game/city/towers/tower_plate.h"

#include "engine/camera/camera.h"

namespace game {

void TowerPlate::LateUpdate() {
  const eng::Transform* over = target.Get();
  const eng::Camera* main = eng::Camera::main(world());
  bool shown = false;
  if (over && main) {
    const eng::Vec3 at = over->position() + eng::Vec3{0, height, 0};
    const eng::Vec3 onScreen = main->WorldToScreenPoint(at);
    // Here z is the depth in front of the camera, so points behind it fail the first test.
    shown = onScreen.z > 0 && onScreen.z <= maxDistance;
    if (shown) transform().SetPosition({onScreen.x, onScreen.y, 0});
  }
  if (eng::GameObject* plate = content.Get(); plate && plate->activeSelf() != shown) {
    plate->SetActive(shown);
  }
}

}  // namespace game

SF_REGISTER(game::TowerPlate, "Game.TowerPlate", SF_BASES(eng::Component));
