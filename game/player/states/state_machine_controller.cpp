/*
 * Runs the hero's states and decides what hits, grabs and water do to them. Engine callbacks go to
 * the current state and, for most of them, also to an optional layer state that runs beside it.
 * Changes of the current state go through ChangeState, apart from the first state and the fallback
 * to walking, which are set directly. Whatever a state needs to know, such as the hit, the grabber
 * or the water, is written into it before the change, because its EnterState runs inside that
 * call.
 */
#include "game/player/states/state_machine_controller.h"

#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/water.h"
#include "game/foundation/effects/hit_particles.h"
#include "game/foundation/graphics/smooth_graphic.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/damage/damageble.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/grab_victim_state.h"

namespace game {

namespace {

bool HasSkill(const UserData& save, const Skill* skill) {
  if (!skill) return false;
  for (const Skill* s : save.unlockedSkills) {
    // Skills are compared by address, so the save must point to the same Skill object as the
    // controller's field.
    if (s == skill) return true;
  }
  return false;
}

}  // namespace

void StateMachineController::Start() {
  eng::Time::SetTargetFrameRate(world(), 60);
  if (!currentState && stateRef) {
    currentState = stateRef->forwardDive;
    if (PlayerStateBase* s = currentState.Get()) s->EnterState(*this);
  }
  if (PlayerStateBase* layer = layerState.Get()) layer->EnterState(*this);
  StartRoutine(LateFixedUpdateLoop());
}

// Walking is assigned directly because ChangeState refuses to act without an old state. EnterState
// is therefore not called on this path.
PlayerStateBase* StateMachineController::CurrentOrWalk() {
  if (!currentState && stateRef) currentState = stateRef->walk;
  return currentState.Get();
}

void StateMachineController::Update() {
  if (PlayerStateBase* s = CurrentOrWalk()) s->UpdateState();
  // The layer is read after the current state has run, since that state may have changed or
  // cleared it during its own update. The two methods below keep the same order.
  if (PlayerStateBase* layer = layerState.Get()) layer->UpdateState();
}

void StateMachineController::FixedUpdate() {
  if (PlayerStateBase* s = CurrentOrWalk()) s->FixedUpdateState();
  if (PlayerStateBase* layer = layerState.Get()) layer->FixedUpdateState();
}

void StateMachineController::LateUpdate() {
  if (PlayerStateBase* s = CurrentOrWalk()) s->LateUpdateState();
  if (PlayerStateBase* layer = layerState.Get()) layer->LateUpdateState();
}

eng::Routine StateMachineController::LateFixedUpdateLoop() {
  for (;;) {
    co_await eng::NextFixedStep{};
    // Unlike the other update calls, this one goes to the current state alone and does not fall
    // back to walking.
    if (PlayerStateBase* s = currentState.Get()) s->LateFixedUpdateState();
  }
}

const eng::GameObject* StateMachineController::CurrentStateObject() const {
  const PlayerStateBase* s = currentState.Get();
  return s ? &s->gameObject() : nullptr;
}

// Null asks for walking. The result is false, with nothing exited, when there is no current state
// or nothing to enter. Passing the current state again is allowed: it is exited and entered
// afresh, and previousState then names that same state.
bool StateMachineController::ChangeState(PlayerStateBase* newState) {
  if (!newState && stateRef) newState = stateRef->walk.Get();
  PlayerStateBase* old = currentState.Get();
  if (!old || !newState) return false;
  old->ExitState();
  previousState = old;
  currentState = newState;
  // currentState already names the new state here, so code run by EnterState sees it as current.
  // If EnterState itself calls ChangeState, the inner change exits this state properly and its
  // choice stands.
  newState->EnterState(*this);
  return true;
}

// Null is a real request here, unlike in ChangeState: it ends the layer and leaves none.
void StateMachineController::ChangeLayerState(PlayerStateBase* newState) {
  if (PlayerStateBase* old = layerState.Get()) old->ExitState();
  layerState = newState;
  if (newState) newState->EnterState(*this);
}

// A dead hero takes nothing more, whatever the dead state's own flags say: a second killing blow
// would hand the death over again and a grab would pull the body out of it.
bool StateMachineController::CanBeHit(bool askLayer) const {
  const PlayerStateBase* s = currentState.Get();
  if (!s || s->isInvulnerable) return false;
  if (stateRef && s == stateRef->dead.Get()) return false;
  if (const Health* health = GetComponent<Health>(); health && health->IsDead()) return false;
  // Stagger asks about the layer, while grabs and Hit do not, so an invulnerable layer turns away
  // staggers alone.
  if (askLayer) {
    if (const PlayerStateBase* layer = layerState.Get(); layer && layer->isInvulnerable) {
      return false;
    }
  }
  return true;
}

// Returns whether the hero is dead afterwards, not whether damage was done. Without a Health
// component the spark still shows and the answer is false. hitInfo is read without a check, so
// callers must rule out null first.
bool StateMachineController::Damage(const HitInfoPtr& hitInfo) {
  SceneReferences* scene = SceneReferences::instance(world());
  IHitParticles* effects = scene ? scene->effectsManager.Get() : nullptr;
  eng::AnimationPlayer* player = animPlayer.Get();
  eng::Animator* rig = player ? player->animator() : nullptr;
  if (effects && rig) {
    if (eng::Transform* chest = rig->GetBoneTransform(eng::HumanBone::Chest)) {
      effects->ShowHitSpark(chest->position());
    }
  }
  Health* health = GetComponent<Health>();
  if (!health) return false;
  health->ReduceHealth(hitInfo->damage);
  return health->IsDead();
}

bool StateMachineController::TakeDamage(const HitInfoPtr& hitInfo) {
  if (!Damage(hitInfo)) return false;
  if (stateRef && stateRef->dead) {
    // The hit goes in before ChangeState, because the dead state may need it as it enters.
    stateRef->dead->hitInfo = hitInfo;
    ChangeState(stateRef->dead.Get());
  }
  // True even when there is no dead state to enter, so that callers do not start a stagger or a
  // grab on a dead hero.
  return true;
}

// The result says whether the hit counted, not whether a reaction was played. A hit of type None
// takes health and returns true without changing the state.
bool StateMachineController::Stagger(const HitInfoPtr& hitInfo) {
  if (!hitInfo || !CanBeHit(true)) return false;
  // A killing blow stops here, since a stagger after it would pull the hero out of the dead state.
  if (TakeDamage(hitInfo) || !stateRef) return true;
  switch (hitInfo->knockBackType) {
    case KnockBackType::None:
      return true;
    case KnockBackType::Strong:
      if (HitReactionState* knockDown = stateRef->knockDown.Get()) {
        knockDown->hitInfo = hitInfo;
        ChangeState(knockDown);
      }
      return true;
    default:
      break;
  }
  // CanBeHit has already refused a missing current state. A state that cannot be staggered keeps
  // running, and the reaction plays beside it as a layer.
  if (!currentState->canBeStaggered) {
    ChangeLayerState(stateRef->staggerLayered.Get());
  } else if (HitReactionState* stagger = stateRef->stagger.Get()) {
    stagger->hitInfo = hitInfo;
    ChangeState(stagger);
  }
  return true;
}

// Damage comes first and death wins over the grab. With no hub or victim state the hero loses
// health but stays in his current state, and the grab still reports true.
bool StateMachineController::Grabbed(const HitInfoPtr& hitInfo, GrabVictimState* victim) {
  if (TakeDamage(hitInfo)) return true;
  if (victim) {
    victim->grabberTransform = hitInfo->source;
    ChangeState(victim);
  }
  return true;
}

CameraController* StateMachineController::GetCameraController() const {
  return cameraController.Get();
}

SFXManager* StateMachineController::GetSFXManager() const { return sfxManager.Get(); }

bool StateMachineController::ZavozGrabbed(const HitInfoPtr& hitInfo) {
  if (!hitInfo || !CanBeHit(false)) return false;
  ICombatHub* hub = CombatHub();
  return Grabbed(hitInfo, hub ? hub->ZavozGrabVictim() : nullptr);
}

bool StateMachineController::ZedavOdiGrabbed(const HitInfoPtr& hitInfo) {
  if (!hitInfo || !CanBeHit(false)) return false;
  ICombatHub* hub = CombatHub();
  return Grabbed(hitInfo, hub ? hub->ZedavOdiGrabVictim() : nullptr);
}

// Takes health and clears the combo without any reaction state, so the current move goes on unless
// the hit kills. The combo is cleared before the dead state is entered.
bool StateMachineController::Hit(const HitInfoPtr& hitInfo) {
  if (!hitInfo || !CanBeHit(false)) return false;
  const bool dead = Damage(hitInfo);
  if (ICombatHub* hub = CombatHub()) hub->ResetCombo();
  if (dead && stateRef && stateRef->dead) {
    stateRef->dead->hitInfo = hitInfo;
    ChangeState(stateRef->dead.Get());
  }
  return true;
}

eng::Rigidbody* StateMachineController::GetRigidbody() const {
  return GetComponent<eng::Rigidbody>();
}

void StateMachineController::AnimatorMove() {
  if (PlayerStateBase* s = currentState.Get()) s->AnimatorMove();
  if (PlayerStateBase* layer = layerState.Get()) layer->AnimatorMove();
}

void StateMachineController::OnCollisionEnter(const eng::Collision& collision) {
  if (PlayerStateBase* s = currentState.Get()) s->CollisionEnter(collision);
}

void StateMachineController::OnCollisionStay(const eng::Collision& collision) {
  PlayerStateBase* s = currentState.Get();
  // A lasting contact is passed on as a new one, so a state entered while already touching
  // something still learns of it. Climbing is left out and gets just the first contact.
  if (s && !(stateRef && s == stateRef->climb.Get())) s->CollisionEnter(collision);
}

void StateMachineController::EnterWater(PlayerStateBase* state, eng::Transform& water) {
  if (!state) return;
  auto* entry = dynamic_cast<WaterEntryState*>(state);
  if (!entry) {
    eng::Log::Error("StateMachineController: " + state->gameObject().name() +
                    " is no water state and cannot be sent into the water");
    return;
  }
  // Set before the change, so the water is known by the time EnterState runs.
  entry->waterTransform = &water;
  ChangeState(state);
}

// The world hands over to swimming only from states that move the hero about: a reaction, an
// attack or a scripted moment (death above all) keeps the hero where it is.
void StateMachineController::OnTriggerEnter(eng::Collider& other) {
  if (PlayerStateBase* s = currentState.Get()) s->TriggerEnter(other);
  if (PlayerStateBase* layer = layerState.Get()) layer->TriggerEnter(other);
  if (!other.gameObject().GetComponent<Water>() || !stateRef) return;
  // The current state is read again here, because the TriggerEnter call above may have changed it.
  if (!stateRef->IsMovementState(currentState.Get())) return;
  eng::Transform& water = other.transform();
  UserData* save = SceneUserData(world());
  eng::Rigidbody* body = GetRigidbody();
  if (save && body && HasSkill(*save, waterSkateSkillData)) {
    const eng::Vec3 v = body->velocity();
    // Only horizontal speed counts, so a fast fall straight into the water does not start skating.
    if (std::sqrt(v.x * v.x + v.z * v.z) > kWaterSkateSpeed) {
      EnterWater(stateRef->waterSkating.Get(), water);
    }
  }
  // Reading the state again tells whether skating really began. If it was not tried, or EnterWater
  // refused the state, the hero swims instead.
  PlayerStateBase* now = currentState.Get();
  if (now != stateRef->swimming.Get() && now != stateRef->waterSkating.Get()) {
    EnterWater(stateRef->swimming.Get(), water);
  }
}

// Catches a hero who is inside the water's trigger but not swimming, for example after a glide has
// ended there. He swims once his position is below that of the water object: with the water at 2,
// a height of 1.9 starts it and 2.0 does not.
void StateMachineController::OnTriggerStay(eng::Collider& other) {
  if (!other.gameObject().GetComponent<Water>() || !stateRef) return;
  PlayerStateBase* s = currentState.Get();
  if (!stateRef->IsMovementState(s)) return;
  if (s == stateRef->swimming.Get() || s == stateRef->glide.Get() ||
      s == stateRef->waterSkating.Get()) {
    return;
  }
  if (transform().position().y < other.transform().position().y) {
    EnterWater(stateRef->swimming.Get(), other.transform());
  }
}

void StateMachineController::OnTriggerExit(eng::Collider& other) {
  if (PlayerStateBase* s = currentState.Get()) s->TriggerExit(other);
  if (PlayerStateBase* layer = layerState.Get()) layer->TriggerExit(other);
}

}  // namespace game

SF_REGISTER(game::StateMachineController, "Game.StateMachineController", SF_BASES(eng::Component));
