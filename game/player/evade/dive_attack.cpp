/*
 * Runs a plunge from entry to landing. Entry starts the clip and turns the model to the view's
 * horizontal heading, and the clip's "Falling" event then slows the pose while FixedUpdateState
 * pushes the body down. UpdateState restores the clip's speed once ground is near, and HitCheck
 * deals the area strike. CanCombo opens the way for an attack press to leave for a new combo.
 */
#include "game/player/evade/dive_attack.h"

#include "engine/anim/animation_player.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/effects/vfx_manager.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

StrikeRules DiveAttack::Rules() {
  StrikeRules rules;
  rules.lowerOffTarget = false;
  rules.missSound = false;
  rules.cameraShake = false;
  rules.haptic = StrikeHaptic::Heavy;
  rules.fixedDamage = -1;
  return rules;
}

void DiveAttack::EnterState(StateMachineController& stateMachine) {
  SkillStateBase::EnterState(stateMachine);
  canCombo = false;
  attack_ = false;
  eng::AnimState clip = PlayClip(skillAnimation);
  clip.SetNormalizedTime(0);
  const eng::Ref<DiveAttack> self = this;
  clip.SetEventHandler("Falling", [self](const eng::ClipEvent&) {
    DiveAttack* d = self.Get();
    // The event counts only while the dive is the current state, so a late one cannot slow the
    // clip under another state.
    if (d && d->fsm && d->fsm->GetCurrentState() == d) d->Falling();
  });
  const eng::Transform* view = orientation.Get();
  eng::Transform* shown = model.Get();
  if (view && shown) {
    const eng::Vec3 f = view->forward();
    const eng::Vec3 flat{f.x, 0, f.z};
    // A view pointing straight up or down has no horizontal heading, so the model keeps its
    // rotation.
    if (flat.SqrMagnitude() > 1e-10f) {
      turn_ =
          eng::Tween::Rotate(*shown, eng::Quat::LookRotation(flat, eng::Vec3::up), kTurnSeconds);
    }
  }
}

// The clip creeps at a tenth of its speed rather than stopping, until UpdateState finds ground.
void DiveAttack::Falling() { clip_.SetSpeed(kHeldPoseSpeed); }

bool DiveAttack::GroundBelow() const {
  const StateMachineController* machine = fsm.Get();
  const PlayerData* data = machine ? machine->playerData.Get() : nullptr;
  if (!data) return false;
  return eng::Physics::Raycast(world(), transform().position(), eng::Vec3::down, kLandingProbe,
                               data->groundLayer);
}

void DiveAttack::UpdateState() {
  Attack::UpdateState();
  const InputManager* input = InputManager::instance(world());
  attack_ = input && input->attack;
  CombatManager* hub = combatManager.Get();
  if (canCombo && attack_ && hub && fsm) {
    // The index goes back to 0 before the shuffle so the new combo starts at its first attack; an
    // empty combo changes to the null state instead.
    hub->currentAttackIndex = 0;
    hub->ShuffleCombo();
    const StateList& combo = hub->ChoosenCombo();
    fsm->ChangeState(combo.empty() ? nullptr : combo.front().Get());
    return;
  }
  // Checked every frame, so within 3 m of the ground this undoes the slowdown even if "Falling"
  // fired late.
  if (GroundBelow()) clip_.SetSpeed(1);
}

void DiveAttack::FixedUpdateState() {
  if (eng::Rigidbody* body = rb.Get()) {
    // Acceleration mode ignores the body's mass: a 0.02 s physics step adds 3 m/s downward.
    body->AddForce(eng::Vec3::down * kExtraFall, eng::ForceMode::Acceleration);
  }
}

void DiveAttack::HitCheck(int knockBackType) {
  const StateMachineController* machine = fsm.Get();
  if (auto* vfx = machine ? dynamic_cast<VFXManager*>(machine->GetVFXManager()) : nullptr) {
    vfx->SpawnSpecial(transform().position() - eng::Vec3::up);
  }
  Strike(knockBackType, Rules());
  if (auto* sfx = machine ? dynamic_cast<SFXManager*>(machine->GetSFXManager()) : nullptr) {
    sfx->PlaySpecialSound();
  }
}

void DiveAttack::ExitState() {
  SkillStateBase::ExitState();
  // Stops an unfinished turn, which would otherwise keep rotating the model during the next state.
  turn_.Kill();
}

}  // namespace game

SF_REGISTER(game::DiveAttack, "Game.DiveAttack", SF_BASES(game::SkillStateBase));
