/*
 * Shared base of the attack states: clip events drive the strike, the combo and the return to
 * idle. PlayClip binds the events of a clip to this state, HitCheck leads to Strike, and Strike
 * collects colliders from the hit box, damages their owners and hands over to AfterStrike for
 * feedback. Combo progress lives in CombatManager::currentAttackIndex, shared between the steps,
 * so the methods that leave the state update it before calling ChangeState. The targeting helpers
 * compare the finder's present choice with target_, the enemy recorded for this attack.
 */
#include "game/player/combat/attack.h"

#include <algorithm>
#include <variant>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/graphics/smooth_graphic.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/combat_target_finder.h"
#include "game/player/combat/hit_box.h"
#include "game/player/damage/damageble.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"
#include "platform/haptics/haptics.h"

namespace game {

namespace {

constexpr float kGroundProbeHeight = 2;
constexpr float kGroundProbeRadius = 0.2f;
constexpr float kGroundProbeLength = 4;
constexpr int kLastKind = static_cast<int>(KnockBackType::Electrocuted);

void SetBlendTime(const eng::World& world, float seconds) {
  eng::Camera* main = eng::Camera::main(world);
  if (eng::CameraBrain* brain = main ? main->GetComponent<eng::CameraBrain>() : nullptr) {
    brain->SetDefaultBlendTime(seconds);
  }
}

// An event without an int argument counts as 0, which StrikeKind turns into Slight for the
// recorded target.
int IntArgument(const eng::ClipEvent& event) {
  if (const int* i = std::get_if<int>(&event.argument)) return *i;
  return 0;
}

}  // namespace

void Attack::EnterState(StateMachineController& stateMachine) {
  PlayerStateBase::EnterState(stateMachine);
  combatManager = dynamic_cast<CombatManager*>(stateMachine.combatManager.Get());
  const PlayerData* data = stateMachine.playerData.Get();
  orientation = data ? data->orientation : eng::Ref<eng::Transform>{};
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity(eng::Vec3::zero);
  hitTriggered_ = false;
}

// The sphere starts 2 m above the position, so it does not begin inside the floor, and travels 4 m
// down. With its 0.2 m radius it finds ground down to about 2.2 m below the position. Without
// player data there is no ground layer, and grounded is false.
bool Attack::GroundCheck() {
  const StateMachineController* m = fsm.Get();
  const PlayerData* data = m ? m->playerData.Get() : nullptr;
  eng::RaycastHit hit;
  grounded =
      data && eng::Physics::SphereCast(
                  world(), transform().position() + eng::Vec3{0, kGroundProbeHeight, 0},
                  kGroundProbeRadius, eng::Vec3::down, hit, kGroundProbeLength, data->groundLayer);
  return grounded;
}

void Attack::UpdateState() {
  PlayerStateBase::UpdateState();
  GroundCheck();
}

void Attack::ExitState() {
  PlayerStateBase::ExitState();
  // The clip may play on under the next state; its events must not strike for this one.
  clip_.ClearEvents();
  if (StateMachineController* m = fsm.Get()) {
    if (auto* smooth = dynamic_cast<SmoothGraphic*>(m->smoothGraphic.Get())) {
      smooth->enableSmooth = true;
    }
  }
  if (triggerCinemaCam) SetBlendTime(world(), kDefaultBlend);
  // Left before the strike that would have restored it, the slow motion would outlast the step.
  if (slowMotion_) {
    if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = 1;
    slowMotion_ = false;
  }
}

// Can weaken the blow by one step for victims other than the recorded target. With lowering on, an
// event value of 3 gives them 2, and 1 becomes 0 and so Slight; 0 becomes -1, which is out of
// range and gives None.
KnockBackType Attack::StrikeKind(int eventKind, bool isTarget, bool lowerOffTarget) {
  int k = (lowerOffTarget && !isTarget) ? eventKind - 1 : eventKind;
  if (k == 0) k = static_cast<int>(KnockBackType::Slight);
  if (k < 0 || k > kLastKind) k = static_cast<int>(KnockBackType::None);
  return static_cast<KnockBackType>(k);
}

EnemyBase* Attack::recordedTarget() const { return target_.Get(); }

// Returns the number of colliders found, not of victims hurt: three colliders of which one has no
// Damageble give two hits and a result of 3. A miss returns 0 and skips AfterStrike, so it adds
// nothing to the combo, yet hitTriggered_ is already set.
int Attack::Strike(int knockBackType, const StrikeRules& rules) {
  hitTriggered_ = true;
  hits_.clear();
  if (HitBox* box = GetComponentInChildren<HitBox>(true)) {
    const CombatManager* hub = combatManager.Get();
    box->CheckForHit(hub ? hub->enemyLayer : eng::LayerMask{}, hits_);
  }
  const int found = static_cast<int>(hits_.size());
  if (found == 0) {
    if (rules.missSound) {
      if (auto* sfx = dynamic_cast<SFXManager*>(fsm ? fsm->GetSFXManager() : nullptr)) {
        sfx->PlayAttackSound(false);
      }
    }
    return 0;
  }
  // Held by reference: a victim's hit may end another victim (or itself) before its turn.
  victims_.clear();
  if (victims_.capacity() < HitBox::kExpectedColliders) {
    victims_.reserve(HitBox::kExpectedColliders);
  }
  for (eng::Collider* collider : hits_)
    victims_.emplace_back(collider->gameObject().GetComponent<Damageble>());
  eng::Transform* source = rb ? &rb->transform() : &transform();
  const Damageble* recorded = target_.Get();
  for (const eng::Ref<Damageble>& ref : victims_) {
    // Null both for a collider without a Damageble and for a victim destroyed by an earlier hit in
    // this loop.
    Damageble* victim = ref.Get();
    if (!victim) continue;
    const KnockBackType kind = StrikeKind(knockBackType, victim == recorded, rules.lowerOffTarget);
    CombatManager* hub = combatManager.Get();
    // A fixed damage of 0 still counts as fixed; only a negative value falls through to the combat
    // manager's figure, and without a manager the damage is 0.
    const int damage = rules.fixedDamage >= 0 ? rules.fixedDamage
                       : hub                  ? hub->GetNormalAttackDamage(damageMultiplier)
                                              : 0;
    victim->Hit(hitRecords_.Next(source, &victim->transform(), damage, kind));
  }
  AfterStrike(rules);
  return found;
}

// Runs once per strike that found something, so the combo grows by one however many victims there
// were. With no save data, vibration counts as allowed.
void Attack::AfterStrike(const StrikeRules& rules) {
  const UserData* save = SceneUserData(world());
  if (rules.haptic != StrikeHaptic::None && !(save && save->vibrateOff)) {
    if (rules.haptic == StrikeHaptic::Heavy) {
      platform::Haptics::Device(world()).PlayHeavy();
    } else {
      platform::Haptics::Device(world()).PlayMedium();
    }
  }
  if (CombatManager* hub = combatManager.Get()) hub->IncreaseCombo();
  if (rules.cameraShake) {
    if (auto* cam = dynamic_cast<CameraController*>(fsm ? fsm->GetCameraController() : nullptr)) {
      cam->SetCameraShake(kShakeIntensity, kShakeDuration);
    }
  }
}

// Keeps the playing clip in clip_ so that ExitState can remove its events. Without an animation
// player clip_ is reset, so it does not go on pointing at an earlier clip.
eng::AnimState Attack::PlayClip(const eng::ClipTransition& transition) {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (!player) {
    clip_ = {};
    return clip_;
  }
  clip_ = player->Play(transition);
  const eng::Ref<Attack> self = this;
  // Events and the end act only while this state is still the one playing.
  auto live = [self]() -> Attack* {
    Attack* a = self.Get();
    return a && a->fsm && a->fsm->GetCurrentState() == a ? a : nullptr;
  };
  clip_.SetEventHandler("HitCheck", [live](const eng::ClipEvent& e) {
    if (Attack* a = live()) a->HitCheck(IntArgument(e));
  });
  clip_.SetEventHandler("CanCombo", [live](const eng::ClipEvent&) {
    if (Attack* a = live()) a->CanCombo();
  });
  clip_.SetEventHandler("Zip", [live](const eng::ClipEvent&) {
    if (Attack* a = live()) a->Zip();
  });
  clip_.SetEventHandler("MoveTowardEnemy", [live](const eng::ClipEvent&) {
    if (Attack* a = live()) a->MoveTowardEnemyEvent();
  });
  clip_.SetEventHandler("SetInterruption", [](const eng::ClipEvent&) {});
  clip_.SetEndCallback([live] {
    if (Attack* a = live()) a->OnClipEnd();
  });
  return clip_;
}

void Attack::OnClipEnd() { EndInIdle(false); }

// ChangeState comes last because it leaves this state; the index, the target and the combo timeout
// must be settled before the idle state starts.
void Attack::EndInIdle(bool low) {
  CombatManager* hub = combatManager.Get();
  if (!hub || !fsm) return;
  hub->currentAttackIndex = 0;
  if (CombatTargetFinder* finder = Finder()) finder->DropTarget();
  hub->SetComboTimeout();
  fsm->ChangeState(low ? hub->idleStateLow.Get() : hub->idleState.Get());
}

// The index moves first, since StepAtIndex picks the next state from it.
void Attack::AdvanceCombo(bool increaseIndex) {
  CombatManager* hub = combatManager.Get();
  if (!hub || !fsm) return;
  if (increaseIndex) hub->currentAttackIndex += 1;
  fsm->ChangeState(hub->StepAtIndex());
}

void Attack::DodgeOut() {
  CombatManager* hub = combatManager.Get();
  if (!hub || !fsm) return;
  // Dodging before the strike leaves the index on this step; dodging after it, even after a miss,
  // moves on to the next.
  if (hitTriggered_) hub->currentAttackIndex += 1;
  fsm->ChangeState(hub->GetDodgeDirection());
}

void Attack::BeginSlowMotion() {
  if (TimeManager* time = TimeManager::instance(world()))
    time->expectedTimeScale = kCinemaTimeScale;
  SetBlendTime(world(), kCinemaBlend);
  slowMotion_ = true;
}

// Restores time only. The camera blend set by BeginSlowMotion stays until ExitState, which resets
// it when triggerCinemaCam is set.
void Attack::EndSlowMotion() {
  if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = 1;
  slowMotion_ = false;
}

CombatTargetFinder* Attack::Finder() const {
  const CombatManager* hub = combatManager.Get();
  return hub ? hub->targetFinder.Get() : nullptr;
}

EnemyBase* Attack::FindTarget() const {
  CombatTargetFinder* finder = Finder();
  return finder ? finder->GetTarget() : nullptr;
}

// The finder may have moved on to another enemy since target_ was recorded. That enemy is followed
// only if switching is allowed; otherwise the result is null and the model keeps its heading.
EnemyBase* Attack::FollowedTarget(bool allowSwitchTarget) const {
  EnemyBase* t = FindTarget();
  if (!t) return nullptr;
  if (t != target_.Get() && !allowSwitchTarget) return nullptr;
  return t;
}

// Falls back to the model's present rotation, so that passing the result to TurnModelToward then
// changes nothing.
eng::Quat Attack::FlatLookAtTarget(bool allowSwitchTarget) const {
  const eng::Transform* m = model.Get();
  if (!m) return eng::Quat::identity;
  const EnemyBase* t = FollowedTarget(allowSwitchTarget);
  if (!t) return m->rotation();
  eng::Vec3 flat = t->transform().position() - m->position();
  flat.y = 0;
  // A target straight above or below leaves no level direction to look along.
  if (flat.SqrMagnitude() <= 1e-10f) return m->rotation();
  return eng::Quat::LookRotation(flat, eng::Vec3::up);
}

void Attack::TurnModelToward(const eng::Quat& rotation) {
  eng::Transform* m = model.Get();
  if (!m) return;
  // The cap at 1 stops a long frame from overshooting: a product of 0.25 covers a quarter of the
  // remaining turn, while 1.5 is cut to 1 and lands on the goal.
  const float factor = std::min(eng::Time::deltaTime(world()) * kTurnRate, 1.0f);
  m->SetRotation(eng::Quat::Lerp(m->rotation(), rotation, factor));
}

eng::Vec3 Attack::RootPosition() const {
  return fsm ? fsm->transform().position() : transform().position();
}

// Gives zero instead of dividing by a length near zero; (3, 0, 4) has length 5 and becomes (0.6,
// 0, 0.8).
eng::Vec3 Attack::SafeNormalized(const eng::Vec3& v) {
  const float length = v.Magnitude();
  return length <= 1e-5f ? eng::Vec3::zero : v * (1.0f / length);
}

}  // namespace game

SF_REGISTER(game::Attack, "Game.Attack", SF_BASES(game::PlayerStateBase));
SF_OPERATIONS(game::Attack, eng::Component, eng::op("CanCombo", &game::Attack::CanCombo),
              eng::op("HitCheck", &game::Attack::HitCheck), eng::op("Zip", &game::Attack::Zip))
