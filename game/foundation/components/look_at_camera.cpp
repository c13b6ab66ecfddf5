/*
 * Looks up the main camera once, at start; if there is none then, the late update leaves the
 * object's rotation alone.
 */
#include "game/foundation/components/look_at_camera.h"

#include "engine/camera/camera.h"

namespace game {

void LookAtCamera::Start() {
  if (eng::Camera* main = eng::Camera::main(world())) mainCameraTransform_ = &main->transform();
}

void LookAtCamera::LateUpdate() {
  const eng::Transform* camera = mainCameraTransform_.Get();
  if (!camera) return;
  // The aim point is offset from the object, not the camera, so the object stays parallel to the
  // view wherever it stands.
  transform().LookAt(transform().position() + camera->forward(), camera->up());
}

}  // namespace game

SF_REGISTER(game::LookAtCamera, "Game.LookAtCamera", SF_BASES(eng::Component));
