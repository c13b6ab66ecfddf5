/*
 * Drives one gadget use from an animation clip. Entering plays the clip and hooks its events,
 * UpdateState turns a gadget press inside the combo window into a state change, and the clip's end
 * hands over to the hub's idle state. Derived gadgets override Shoot and build their shots from
 * HandPosition, ModelForward and Root. Event handlers act only while this state is still the
 * controller's current one.
 */
#include "game/player/gadgets/clip_gadget_state.h"

#include <variant>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_event.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {

// A bool argument is taken as it is and an int counts as true when nonzero, so 2 gives true and 0
// gives false. An argument of another type reads as false, which HandPosition takes as the right
// hand.
bool BoolArgument(const eng::ClipEvent& event) {
  if (const bool* b = std::get_if<bool>(&event.argument)) return *b;
  if (const int* i = std::get_if<int>(&event.argument)) return *i != 0;
  return false;
}

}  // namespace

void ClipGadgetState::EnterState(StateMachineController& stateMachine) {
  GadgetStateBase::EnterState(stateMachine);
  // Both flags start closed, so the press that led here can't chain until this clip raises its own
  // CanCombo event.
  canCombo = false;
  gadget = false;
  PlayClip();
}

void ClipGadgetState::PlayClip() {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (!player) {
    // Drops the handle of an earlier use, so the state doesn't go on holding a clip it didn't
    // start this time.
    clip_ = {};
    return;
  }
  // Each use, a chained one too, plays the clip from its start.
  eng::ClipTransition fromStart = gadgetAnimation;
  // Set on a local copy, which leaves the start time in the gadgetAnimation field as it was.
  fromStart.normalizedStartTime = 0;
  clip_ = player->Play(fromStart);
  // The handlers hold a Ref instead of a bare this, and live() gives null once the state is gone
  // or another one is current. A late event from a clip that outlasts its state then does nothing.
  const eng::Ref<ClipGadgetState> self = this;
  auto live = [self]() -> ClipGadgetState* {
    ClipGadgetState* s = self.Get();
    return s && s->fsm && s->fsm->GetCurrentState() == s ? s : nullptr;
  };
  clip_.SetEventHandler("CanCombo", [live](const eng::ClipEvent&) {
    if (ClipGadgetState* s = live()) s->CanCombo();
  });
  clip_.SetEventHandler("Shoot", [live](const eng::ClipEvent& e) {
    if (ClipGadgetState* s = live()) s->Shoot(BoolArgument(e));
  });
  clip_.SetEndCallback([live] {
    ClipGadgetState* s = live();
    CombatManager* hub = s ? s->Hub() : nullptr;
    if (hub) s->fsm->ChangeState(hub->idleState.Get());
  });
}

void ClipGadgetState::UpdateState() {
  GadgetStateBase::UpdateState();
  const InputManager* input = InputManager::instance(world());
  // Worked out anew each frame, so a press made before the window opens isn't stored here for
  // later.
  gadget = canCombo && input && input->gadget;
  if (!gadget) return;
  // With no gadget selected any more there is nothing to chain, and no reason to leave the clip.
  CombatManager* hub = Hub();
  PlayerStateBase* next = hub ? hub->GetGadgetState() : nullptr;
  if (next && fsm) fsm->ChangeState(next);
}

void ClipGadgetState::ExitState() {
  GadgetStateBase::ExitState();
  canCombo = false;
  // The clip may play on under the next state; its events must not fire for this one.
  clip_.ClearEvents();
}

// Null when there is no controller or its combat manager is not a CombatManager, so callers test
// the result.
CombatManager* ClipGadgetState::Hub() const {
  const StateMachineController* m = fsm.Get();
  return m ? dynamic_cast<CombatManager*>(m->combatManager.Get()) : nullptr;
}

// Falls back from the hand bone to the player root, and without a controller to this state's own
// transform, so a shot always has a starting point.
eng::Vec3 ClipGadgetState::HandPosition(bool isLeft) const {
  const eng::AnimationPlayer* player = animPlayer.Get();
  eng::Animator* rig = player ? player->animator() : nullptr;
  const eng::Transform* hand =
      rig ? rig->GetBoneTransform(isLeft ? eng::HumanBone::LeftHand : eng::HumanBone::RightHand)
          : nullptr;
  if (hand) return hand->position();
  const eng::Transform* root = Root();
  return root ? root->position() : transform().position();
}

// Prefers the model's facing because ShotGadgetState turns only the model toward its enemy.
eng::Vec3 ClipGadgetState::ModelForward() const {
  const eng::Transform* m = model.Get();
  return m ? m->forward() : transform().forward();
}

eng::Transform* ClipGadgetState::Root() const {
  StateMachineController* m = fsm.Get();
  return m ? &m->transform() : nullptr;
}

void ClipGadgetState::PlaySwingSound() const {
  const StateMachineController* m = fsm.Get();
  if (auto* sfx = dynamic_cast<SFXManager*>(m ? m->GetSFXManager() : nullptr)) {
    sfx->PlaySwingSound();
  }
}

}  // namespace game

SF_REGISTER(game::ClipGadgetState, "Game.ClipGadgetState", SF_BASES(game::GadgetStateBase));
