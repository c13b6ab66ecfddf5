/*
 * Forwards the Locomotion hooks to the shared air rules with this state's tuning values; derived
 * moves adjust them through SteeringClamp and CatchesWalls.
 */
#include "game/player/air/air_state.h"

#include "engine/core/time.h"
#include "game/player/air/air_rules.h"

namespace game {

void AirState::Move(eng::Transform& player) {
  (void)player;
  air::Steer(*this, SteeringClamp(), airControl);
}

void AirState::SpeedControl() {
  if (eng::Rigidbody* body = rb.Get()) air::CapHorizontal(*body, maxOffGroundVelocity);
}

void AirState::RotateModel(eng::Transform& m) {
  air::Turn(m, modelRotation, eng::Time::deltaTime(world()));
}

void AirState::CollisionEnter(const eng::Collision& collision) {
  // False selects the probing catch with its 60-degree limit.
  if (CatchesWalls()) air::WallCatch(*this, collision, false);
}

}  // namespace game

SF_REGISTER(game::AirState, "Game.AirState", SF_BASES(game::Locomotion));
