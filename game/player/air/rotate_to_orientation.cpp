/*
 * Finds the hero's body once at start, then each frame picks a heading and eases this node towards
 * the opposite direction.
 */
#include "game/player/air/rotate_to_orientation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void RotateToOrientation::Start() {
  PlayerManager* player = ScenePlayer(world());
  playerRB = player ? player->GetComponent<eng::Rigidbody>() : nullptr;
}

void RotateToOrientation::Update() {
  const eng::Rigidbody* body = playerRB.Get();
  if (!body) return;
  eng::Vec3 dir = body->velocity();
  // At low speed the velocity gives no steady heading, so the shown model's forward is used;
  // without a model the node keeps its rotation.
  if (dir.Magnitude() <= kMovingSpeed) {
    const auto* machine = body->GetComponent<StateMachineController>();
    const eng::Transform* shown = machine ? machine->GetModelTransform() : nullptr;
    if (!shown) return;
    dir = shown->forward();
  }
  // A zero vector has no direction to look along.
  if (dir.SqrMagnitude() == 0) return;
  const eng::Quat target = eng::Quat::LookRotation(-dir, eng::Vec3::up);
  // A share of the remaining turn, not a fixed step: a 0.02 s frame covers 6 percent of it.
  transform().SetRotation(
      eng::Quat::Lerp(transform().rotation(), target, eng::Time::deltaTime(world()) * kTurnRate));
}

}  // namespace game

SF_REGISTER(game::RotateToOrientation, "Game.RotateToOrientation", SF_BASES(eng::Component));
