/*
 * Gives ground states their shared input, transitions and probes. GetInput copies the buttons into
 * fields, and UpdateState acts on the gadget and trick ones. Attack, throw spin, special and dodge
 * go through the Try helpers, which UpdateState doesn't call itself. State changes all pass
 * through ChangeTo, and the lookups go through fsm and cope with a missing controller.
 */
#include "game/player/ground/ground_state.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void GroundState::GetInput() {
  Locomotion::GetInput();
  const InputManager* input = InputManager::instance(world());
  if (input) {
    gadget = input->gadget;
    trick = input->trick;
    jump = input->jump;
    swing = input->swing;
    attack = input->attack;
    dodge = input->dodge;
    special = input->special;
  }
  // Read straight from the keyboard, so it is refreshed even when there is no input manager.
  throwSpin = DevKeyDown(eng::Key::X);
}

void GroundState::UpdateState() {
  Locomotion::UpdateState();
  // The base update may already have changed state; going on would let this state replace that
  // choice with its own.
  if (!IsCurrent()) return;
  // The gadget goes before the trick and ends the update once a state is found. Without a hub or a
  // fitting gadget state, the trick and the Z key still get their turn.
  if (gadget) {
    if (ICombatHub* hub = Hub()) {
      if (PlayerStateBase* state = hub->GadgetStateFor(false)) {
        ChangeTo(state);
        return;
      }
    }
  }
  if (trick) {
    ChangeTo(statesRef ? statesRef->groundTrick.Get() : nullptr);
  } else if (DevKeyDown(eng::Key::Z)) {
    ChangeTo(statesRef ? statesRef->slingShot.Get() : nullptr);
  }
}

bool GroundState::IsCurrent() const {
  const StateMachineController* machine = fsm.Get();
  return machine && machine->GetCurrentState() == this;
}

ICombatHub* GroundState::Hub() const {
  const StateMachineController* machine = fsm.Get();
  return machine ? machine->CombatHub() : nullptr;
}

CameraController* GroundState::Camera() const {
  const StateMachineController* machine = fsm.Get();
  // The cast gives null for a missing camera controller as well as for one of another type.
  return machine ? dynamic_cast<CameraController*>(machine->GetCameraController()) : nullptr;
}

bool GroundState::DevKeyDown(eng::Key key) const { return world().input().GetKeyDown(key); }

// The view direction laid on the ground and brought back to length 1: (0.6, -0.8, 0) becomes (0.6,
// 0, 0) and then (1, 0, 0). Looking straight up or down leaves nothing to scale, so the result is
// the zero vector, as it is without an orientation; callers can't count on unit length.
eng::Vec3 GroundState::FlatCameraForward() const {
  const eng::Transform* view = orientation.Get();
  if (!view) return {};
  const eng::Vec3 f = view->forward();
  const eng::Vec3 flat{f.x, 0, f.z};
  const float length = flat.Magnitude();
  return length > 1e-5f ? flat * (1 / length) : eng::Vec3{};
}

bool GroundState::GroundAhead(float distance) const {
  const eng::Transform* m = model.Get();
  if (!m) return true;  // nothing to probe from: never a corner
  // The ray starts at the model's own height, distance ahead along its facing, and goes down by
  // kCornerProbeLength. A miss means no ground within that depth, so a step down shorter than the
  // probe still counts as ground.
  const eng::Vec3 from = m->position() + m->forward() * distance;
  return eng::Physics::Raycast(world(), from, eng::Vec3::down, kCornerProbeLength,
                               eng::LayerMask(eng::Physics::DefaultRaycastLayers));
}

// The player's height when a controller is set, otherwise that of this state's own transform.
float GroundState::Height() const {
  const StateMachineController* machine = fsm.Get();
  return machine ? machine->transform().position().y : transform().position().y;
}

// False without a controller; otherwise it passes on the controller's own answer.
bool GroundState::ChangeTo(PlayerStateBase* state) {
  StateMachineController* machine = fsm.Get();
  return machine && machine->ChangeState(state);
}

// True means the press was taken up, not that the state changed: ChangeTo's result is ignored here
// and in the other Try helpers. The hub is looked up only on a press, so an idle frame costs
// nothing, and a missing hub reads the same as no press.
bool GroundState::TryAttack(bool pressed) {
  ICombatHub* hub = pressed ? Hub() : nullptr;
  if (!hub) return false;
  ChangeTo(hub->BeginCombo());
  return true;
}

bool GroundState::TryThrowSpin(bool pressed) {
  ICombatHub* hub = pressed ? Hub() : nullptr;
  if (!hub) return false;
  ChangeTo(hub->ThrowSpinState());
  return true;
}

bool GroundState::TrySpecial(bool pressed) {
  ICombatHub* hub = pressed ? Hub() : nullptr;
  if (!hub) return false;
  // No skill selected gives none, which the controller turns into walking.
  ChangeTo(hub->SpecialState());
  return true;
}

bool GroundState::TryDodge(bool pressed) {
  ICombatHub* hub = pressed ? Hub() : nullptr;
  if (!hub) return false;
  ChangeTo(hub->DodgeState());
  return true;
}

}  // namespace game

SF_REGISTER(game::GroundState, "Game.GroundState", SF_BASES(game::Locomotion));
