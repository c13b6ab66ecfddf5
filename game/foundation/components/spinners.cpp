/*
 * Two spinners that turn by speed times frame time, so the frame rate does not change how fast
 * they go.
 */
#include "game/foundation/components/spinners.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void Rotate::Update() {
  // At 30 degrees per second a frame of 0.02 s turns 0.6 degrees.
  transform().Rotate(eng::Vec3::up, rate * eng::Time::unscaledDeltaTime(world()), eng::Space::Self);
}

void RotateUI::Update() {
  transform().Rotate(eng::Vec3::forward, kDegreesPerSecond * eng::Time::deltaTime(world()),
                     eng::Space::Self);
}

}  // namespace game

SF_REGISTER(game::Rotate, "Game.Rotate", SF_BASES(eng::Component));
SF_REGISTER(game::RotateUI, "Game.RotateUI", SF_BASES(eng::Component));
