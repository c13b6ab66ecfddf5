/*
 * Plays a counter strike that runs up to its target, hits everyone in reach and can lead on into
 * the combo. EnterState either hands over to a leap when the target is too far, or starts a clip
 * with root motion, which ExitState switches off again. Each frame UpdateState reads the input,
 * steers the run-up and then looks for a way out of the state. HitCheck strikes through the shared
 * Attack code first and then reaches the older Enemy class separately. The flag
 * enableAttackMotionThisState_, set by entry and RunUp, tells FixedUpdateState how to smooth the
 * graphic.
 */
#include "game/player/evade/evade_down.h"

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/graphics/smooth_graphic.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"

namespace game {

StrikeRules EvadeDown::Rules() {
  StrikeRules rules;
  rules.lowerOffTarget = true;
  rules.missSound = true;
  rules.cameraShake = false;
  rules.haptic = StrikeHaptic::Medium;
  rules.fixedDamage = kCounterDamage;
  return rules;
}

void EvadeDown::EnterState(StateMachineController& stateMachine) {
  Attack::EnterState(stateMachine);
  EnemyBase* t = FindTarget();
  if (t && t->canBeTarget) {
    moveToEnemy_ = true;
    target_ = t;
    const eng::Transform* shown = model.Get();
    const eng::Vec3 from = shown ? shown->position() : RootPosition();
    const float dist = (t->transform().position() - from).Magnitude();
    // Measured from the visible model, falling back to the root. Beyond maxReach the hub picks a
    // leap for that distance, and the return keeps this state from starting its clip, camera and
    // root motion after the change.
    if (dist > maxReach) {
      CombatManager* hub = combatManager.Get();
      stateMachine.ChangeState(hub ? hub->DecideLeapAttack(dist) : nullptr);
      return;
    }
  } else {
    moveToEnemy_ = false;
  }
  canCombo = false;
  enableAttackMotionThisState_ = enableAttackMotion;
  if (const eng::ClipTransition* clip = ChooseClip()) {
    PlayClip(*clip).SetNormalizedTime(0);
  }
  if (triggerCinemaCam) {
    BeginSlowMotion();
    ShowCounterCam();
  }
  SetRootMotion(true);
}

// The test clip overrides the random pick. With neither set the result is null and EnterState
// plays no clip.
const eng::ClipTransition* EvadeDown::ChooseClip() {
  if (testAnimation.HasClip()) return &testAnimation;
  if (attackAnimations.empty()) return nullptr;
  const int count = static_cast<int>(attackAnimations.size());
  return &attackAnimations[static_cast<std::size_t>(world().random().Range(0, count))];
}

void EvadeDown::UpdateState() {
  Attack::UpdateState();
  const InputManager* input = InputManager::instance(world());
  attack_ = input && input->attack;
  jump_ = input && (input->jump || input->swing);
  dodge_ = input && input->dodge;
  special_ = input && input->special;
  if (moveToEnemy_) RunUp();
  StateMachineController* machine = fsm.Get();
  CombatManager* hub = combatManager.Get();
  if (!machine) return;
  // The order sets the priority. Attack and special wait for the combo point, while dodge works at
  // any time: attack and dodge pressed together give a dodge before that point and the next combo
  // attack after it.
  if (canCombo && attack_) {
    AdvanceCombo(increaseAttackIndex);
  } else if (canCombo && special_) {
    machine->ChangeState(hub ? hub->special.Get() : nullptr);
  } else if (dodge_) {
    DodgeOut();
  } else if (allowJumpCancel && jump_) {
    machine->ChangeState(statesRef ? statesRef->jump.Get() : nullptr);
  }
}

void EvadeDown::RunUp() {
  EnemyBase* t = FindTarget();
  // With the target gone, or replaced while switching is not allowed, the run-up leaves the
  // velocity alone and lets the time scale decide the smoothing again.
  if (!t || (t != target_.Get() && !allowSwitchTarget)) {
    enableAttackMotionThisState_ = true;
    return;
  }
  eng::Rigidbody* body = rb.Get();
  const CombatManager* hub = combatManager.Get();
  const eng::Vec3 p = RootPosition();
  // A target that can no longer be targeted is treated as standing at the hero's own position, so
  // the distance is 0 and the run-up stops below.
  const eng::Vec3 q = t->canBeTarget ? t->transform().position() : p;
  const float d = (q - p).Magnitude();
  const float range = hub ? hub->normalAttackRange : 0;
  // For a target of radius 0.5 the hero runs while farther than 1.5 m and nearer than the normal
  // attack range; at 1.5 m, or out of range, the body is halted.
  if (d > t->radius + kRunUpSlack && d < range) {
    const eng::Vec3 u = SafeNormalized(q - p);
    // Only the horizontal parts of the direction are used; the fixed downward speed replaces the
    // vertical one.
    if (body) body->SetVelocity({u.x * moveToEnemySpeed, kRunUpFall, u.z * moveToEnemySpeed});
  } else {
    if (body) body->SetVelocity({});
    enableAttackMotionThisState_ = false;
  }
}

void EvadeDown::FixedUpdateState() {
  // With attack motion on, smoothing runs only while time is slowed or sped up; with it off,
  // smoothing stays on.
  SetSmoothing(enableAttackMotionThisState_ ? eng::Time::timeScale(world()) != 1 : true);
}

void EvadeDown::HitCheck(int knockBackType) {
  // Every victim gets the lighter kind, the recorded target too: the counter is a quick blow,
  // not the combo's finisher.
  const eng::Ref<EnemyBase> recorded = target_;
  target_ = nullptr;
  Strike(knockBackType, Rules());
  // Put back because RunUp compares later targets with the recorded one.
  target_ = recorded;
  // Works on the colliders of the strike just made, so it has to come after it.
  StrikeOlderMobs(knockBackType);
  if (triggerCinemaCam) EndSlowMotion();
}

void EvadeDown::ShowCounterCam() {
  // The older mob class films the counter from its own camera, which switches itself off.
  const EnemyBase* t = target_.Get();
  const Enemy* older = t ? t->GetComponent<Enemy>() : nullptr;
  if (eng::GameObject* cam = older ? older->counterCam.Get() : nullptr) cam->SetActive(true);
}

void EvadeDown::StrikeOlderMobs(int knockBackType) {
  // Mobs of the older class keep their own hit entry: the counter reaches them there, as a blow
  // of its fixed damage and one kind lighter (never the recorded target's full kind). A body
  // that is a Damageble as well took its blow from the strike already.
  olderMobs_.clear();
  // Mobs are gathered first and struck in a second pass through Refs, so one destroyed by an
  // earlier blow is skipped.
  for (eng::Collider* collider : struckColliders()) {
    eng::GameObject& body = collider->gameObject();
    Enemy* older = body.GetComponent<Enemy>();
    if (older && !body.GetComponent<Damageble>()) olderMobs_.emplace_back(older);
  }
  eng::Transform* source = rb ? &rb->transform() : &transform();
  const KnockBackType kind = StrikeKind(knockBackType, false, true);
  for (const eng::Ref<Enemy>& ref : olderMobs_) {
    if (Enemy* older = ref.Get()) {
      // Reuses one of four records that no victim still holds; if all four are kept, a new one is
      // made for this blow.
      older->Hit(olderRecords_.Next(source, &older->transform(), kCounterDamage, kind));
    }
  }
}

void EvadeDown::ExitState() {
  Attack::ExitState();
  // Undoes the switch made on entry, since the animator would otherwise keep moving the body by
  // its clips in the next state.
  SetRootMotion(false);
}

void EvadeDown::SetRootMotion(bool on) {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (eng::Animator* rig = player ? player->animator() : nullptr) rig->SetApplyRootMotion(on);
}

void EvadeDown::SetSmoothing(bool on) {
  StateMachineController* machine = fsm.Get();
  if (auto* smooth =
          machine ? dynamic_cast<SmoothGraphic*>(machine->smoothGraphic.Get()) : nullptr) {
    smooth->enableSmooth = on;
  }
}

}  // namespace game

SF_REGISTER(game::EvadeDown, "Game.EvadeDown", SF_BASES(game::Attack));
