/*
 * Three components that copy from a referenced transform or camera and leave their object alone
 * while that reference is empty. Two copy in Update, the offset follower in LateUpdate.
 */
#include "game/foundation/components/followers.h"

namespace game {

void RotateWithModel::Update() {
  if (const eng::Transform* model = playerModel.Get()) transform().SetRotation(model->rotation());
}

void SyncWithMainCamera::Start() { currentCamera_ = GetComponent<eng::Camera>(); }

void SyncWithMainCamera::Update() {
  const eng::Camera* main = mainCamera.Get();
  if (!main) return;
  // Only the field of view needs a camera on this object; the position and rotation below are
  // copied without one.
  if (eng::Camera* own = currentCamera_.Get()) own->SetFieldOfView(main->fieldOfView());
  transform().SetPositionAndRotation(main->transform().position(), main->transform().rotation());
}

void SyncWithTransform::Start() {
  if (const eng::Transform* target = targetTransform.Get()) {
    // Target minus own position: a target at 10 and self at 7 store 3, so a target moved to 12
    // puts self at 9.
    deltaPos_ = target->position() - transform().position();
  }
}

void SyncWithTransform::LateUpdate() {
  if (const eng::Transform* target = targetTransform.Get()) {
    transform().SetPosition(target->position() - deltaPos_);
  }
}

}  // namespace game

SF_REGISTER(game::RotateWithModel, "Game.RotateWithModel", SF_BASES(eng::Component));
SF_REGISTER(game::SyncWithMainCamera, "Game.SyncWithMainCamera", SF_BASES(eng::Component));
SF_REGISTER(game::SyncWithTransform, "Game.SyncWithTransform", SF_BASES(eng::Component));
