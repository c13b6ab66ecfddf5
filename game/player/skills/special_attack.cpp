/*
 * Starts its clip and cooldown on entry, reads attack and dodge afresh each update, and does its
 * damage from the HitCheck clip event through Strike. CanCombo only sets a flag; UpdateState acts
 * on it, and there an attack wins over a dodge made in the same frame.
 */
#include "game/player/skills/special_attack.h"

#include "engine/anim/animation_player.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/effects/vfx_manager.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/skills/skill_scene.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

StrikeRules SpecialAttack::Rules() {
  StrikeRules rules;
  rules.lowerOffTarget = false;
  rules.missSound = false;
  rules.cameraShake = false;
  rules.haptic = StrikeHaptic::Heavy;
  return rules;
}

// The slam does the skill entry's work itself, without the use-skill notice.
void SpecialAttack::EnterState(StateMachineController& stateMachine) {
  Attack::EnterState(stateMachine);
  StartCooldown(stateMachine);
  // Replaces the whole velocity, so sideways speed from the previous state doesn't carry into the
  // drop.
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({0, -kDriveDown, 0});
  canCombo = false;
  attack = false;
  dodge = false;
  eng::AnimState clip = PlayClip(skillAnimation);
  clip.SetNormalizedTime(0);
}

void SpecialAttack::UpdateState() {
  Attack::UpdateState();
  const InputManager* input = InputManager::instance(world());
  attack = input && input->attack;
  dodge = input && input->dodge;
  CombatManager* hub = combatManager.Get();
  if (!hub || !fsm) return;
  // An attack made before the combo point is not stored: the flag is overwritten on the next
  // update. An empty combo passes null to ChangeState.
  if (canCombo && attack) {
    hub->currentAttackIndex = 0;
    hub->ShuffleCombo();
    const StateList& combo = hub->ChoosenCombo();
    fsm->ChangeState(combo.empty() ? nullptr : combo.front().Get());
  } else if (dodge) {
    DodgeOut();
  }
}

void SpecialAttack::HitCheck(int knockBackType) {
  const StateMachineController* machine = fsm.Get();
  if (VFXManager* vfx = skills::Effects(machine)) {
    vfx->SpawnSpecial(transform().position() - eng::Vec3::up);
  }
  Strike(knockBackType, Rules());
  // Plays on a miss as well, since Strike's outcome isn't looked at.
  if (SFXManager* sfx = skills::Sound(machine)) sfx->PlaySpecialSound();
}

}  // namespace game

SF_REGISTER(game::SpecialAttack, "Game.SpecialAttack", SF_BASES(game::SkillStateBase));
