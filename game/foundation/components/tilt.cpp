/*
 * Turns the joystick's sideways value into a target roll, keeps the current x and y angles, and
 * moves part of the way there each update. With no joystick posted the target is upright.
 */
#include "game/foundation/components/tilt.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/foundation/components/move_input.h"

namespace game {

void Tilt::Update() {
  const IMoveInput* input = IMoveInput::Current(world());
  const float sideways = input ? input->MoveVector().y : 0;
  targetRotationZ_ = sideways * kRollPerInput;
  const eng::Quat current = transform().localRotation();
  const eng::Vec3 angles = current.EulerAngles();
  const eng::Quat target = eng::Quat::Euler(angles.x, angles.y, targetRotationZ_);
  // A frame of 0.02 s covers 0.06 of the way; the cap at 1 keeps a frame longer than a third of a
  // second from overshooting.
  const float t = std::min(eng::Time::deltaTime(world()) * kEaseRate, 1.0f);
  transform().SetLocalRotation(eng::Quat::Lerp(current, target, t));
}

}  // namespace game

SF_REGISTER(game::Tilt, "Game.Tilt", SF_BASES(eng::Component));
