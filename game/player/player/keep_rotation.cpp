/*
 * Turns its object after the hero model at each Update, having looked the model up once in Awake.
 */
#include "game/player/player/keep_rotation.h"

#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void KeepRotation::Awake() {
  if (const auto* fsm = GetComponentInParent<StateMachineController>(true)) {
    model_ = fsm->modelTransform;
  }
}

void KeepRotation::Update() {
  const eng::Transform* model = model_.Get();
  if (!model) return;
  const eng::Vec3 f = model->forward();
  const eng::Vec3 h{f.x, 0, f.z};
  // Half the vertical part is added back: forward (0, -0.6, 0.8) gives (0, -0.3, 0.8).
  transform().SetRotation(eng::Quat::LookRotation(h + (f - h) * 0.5f));
}

}  // namespace game

SF_REGISTER(game::KeepRotation, "Game.KeepRotation", SF_BASES(eng::Component));
