#include "game/ui/research/gadget_preview_camera.h"

#include "engine/core/game_object.h"

namespace game {

void GadgetPreviewCamera::SlideTo(float x) {
  // A slide back while the first one runs starts from where the camera is.
  slide_.Kill();
  slide_ = eng::Tween::MoveX(transform(), x, kSlideSeconds).SetRealTime();
}

}  // namespace game

SF_REGISTER(game::GadgetPreviewCamera, "Game.GadgetPreviewCamera", SF_BASES(eng::Component));
