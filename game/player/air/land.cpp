/*
 * Plays a landing in up to two steps chained by clip end callbacks: the landing clip, then the
 * recover clip, then the hub's low idle. A missing clip skips its step at once, so the chain can't
 * stall. Meanwhile the update sets drag and watches for lost ground, and Move pushes the hero
 * until the recover step locks it.
 */
#include "game/player/air/land.h"

#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void Land::EnterState(StateMachineController& stateMachine) {
  Locomotion::EnterState(stateMachine);
  lockMovement = false;
  eng::AnimState clip = air::Play(*this, landToRunAnimation);
  if (clip) {
    clip.SetEndCallback([this] { LandEnd(); });
  } else {
    // Without a landing clip there is nothing to wait for.
    LandEnd();
    // With no recover clip either, LandEnd has already changed state, and the landing sound is
    // skipped.
    if (!air::IsCurrent(*this)) return;
  }
  if (SFXManager* sound = air::Sound(*this)) sound->PlayLandSound();
}

void Land::LandEnd() {
  // The end callback may come after the fall has taken over, and must not start the recover clip
  // there.
  if (!air::IsCurrent(*this)) return;
  if (!recoverAnimation.HasClip()) {
    ChangeToWalkState();
    return;
  }
  lockMovement = true;
  eng::AnimState clip = air::Play(*this, recoverAnimation);
  if (clip) {
    clip.SetEndCallback([this] { ChangeToWalkState(); });
  } else {
    ChangeToWalkState();
  }
}

void Land::ChangeToWalkState() {
  if (!air::IsCurrent(*this)) return;
  lockMovement = false;
  ICombatHub* hub = air::Hub(*this);
  if (StateMachineController* machine = fsm.Get()) {
    machine->ChangeState(hub ? hub->IdleStateLow() : nullptr);
  }
}

void Land::GetInput() {
  const InputManager* input = InputManager::instance(world());
  // Forward input is fixed at full, so the hero runs on out of the landing even with the stick at
  // rest.
  verticalInput = 1;
  horizontalInput = input ? input->move.y : 0;
  zip = input && input->zip;
}

void Land::UpdateState() {
  Locomotion::UpdateState();
  // Runs before the fall check, so a hero who has lost the ground enters the fall with drag
  // already at 0.
  ApplyDrag();
  if (!grounded && air::IsCurrent(*this)) {
    if (StateMachineController* machine = fsm.Get()) {
      machine->ChangeState(statesRef ? statesRef->fall.Get() : nullptr);
    }
  }
}

bool Land::StickAtRest() const {
  const InputManager* input = InputManager::instance(world());
  // A missing input manager counts as a stick at rest, which triples the drag: a groundDrag of 2
  // becomes 6.
  return !input || input->move.SqrMagnitude() < 1e-10f;
}

void Land::ApplyDrag() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  if (!grounded) {
    body->SetDrag(0);
  } else {
    body->SetDrag(StickAtRest() ? groundDrag * kRestDragFactor : groundDrag);
  }
}

void Land::Move(eng::Transform& player) {
  (void)player;
  if (lockMovement) return;
  const eng::Transform* view = orientation.Get();
  eng::Rigidbody* body = rb.Get();
  if (!view || !body) return;
  moveDirection =
      air::Flat(view->forward()) * verticalInput + air::Flat(view->right()) * horizontalInput;
  const float m = moveDirection.Magnitude();
  // Scaled to length 1 so that a diagonal is no faster than straight ahead; a near-zero vector
  // becomes zero rather than being divided by its tiny length.
  const eng::Vec3 dir = m > 1e-5f ? moveDirection * (1 / m) : eng::Vec3{};
  body->AddForce(dir * moveSpeed * 10, eng::ForceMode::Force);
}

}  // namespace game

SF_REGISTER(game::Land, "Game.Land", SF_BASES(game::Locomotion));
