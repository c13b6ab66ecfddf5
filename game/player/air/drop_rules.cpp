/*
 * Holds the steps that open and close a drop, so that the states using them agree on how height is
 * measured. The height returned by BeginDrop is meant to come back to TouchDown as startHeight.
 */
#include "game/player/air/drop_rules.h"

#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/states/state_machine_controller.h"

namespace game::air {

float HeroHeight(const Locomotion& state) {
  return state.model ? state.model->position().y : state.transform().position().y;
}

float BeginDrop(Locomotion& state, const std::vector<eng::ClipTransition>& clips) {
  if (eng::Rigidbody* body = state.rb.Get()) body->SetDrag(0);
  PlayRandom(state, clips);
  return HeroHeight(state);
}

bool TouchDown(Locomotion& state, float startHeight) {
  if (!state.grounded) return false;
  StateMachineController* machine = state.fsm.Get();
  const StatesRef* states = state.statesRef.Get();
  if (machine && states) {
    // A drop of exactly kLandingDrop still counts as short. Both heights come from HeroHeight, so
    // they are comparable.
    const bool shortDrop = startHeight - HeroHeight(state) <= kLandingDrop;
    machine->ChangeState(shortDrop ? states->walk.Get() : states->land.Get());
  }
  // True even without a machine or states, so the caller's remaining air rules are skipped once
  // grounded.
  return true;
}

void EndDrop(Locomotion& state) {
  if (CameraController* camera = Camera(state)) camera->SetCameraDefault(0);
  if (SFXManager* sound = Sound(state)) sound->PlayWindAmbient(false);
}

}  // namespace game::air
