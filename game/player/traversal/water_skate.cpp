/*
 * Runs the skate on one decaying speed cap. The entry speed sets it, each Move lowers it, a speed
 * zone resets it, and SpeedControl scales the velocity down to it, so the hero slows until
 * UpdateState hands him to the swim. The base update runs first and refreshes input and ground
 * state; height, lean and the hand-overs then work from those values. SteerDirection feeds both
 * the turn of the model and the lean of the loop blend. ExitState takes down the foot spray that
 * EnterState put up.
 */
#include "game/player/traversal/water_skate.h"

#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/foundation/effects/vfx_manager.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/tutorial_hints.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/traversal/traversal_math.h"
#include "game/player/traversal/wall_catch.h"

namespace game {

using traversal::Clamp01;
using traversal::Flat;
using traversal::SafeNormalized;

void WaterSkate::EnterState(StateMachineController& stateMachine) {
  Locomotion::EnterState(stateMachine);
  eng::Rigidbody* body = rb.Get();
  eng::Vec3 v = body ? body->velocity() : eng::Vec3{};
  // Vertical speed is dropped because HoldOnSurface sets the height from here on. Without a body
  // the speed counts as 0, which picks the start clip and a cap of 0.
  if (body) {
    body->SetDrag(0);
    v.y = 0;
    body->SetVelocity(v);
  }
  const float speed = Flat(v).Magnitude();
  PlayThenLoop(speed < kSpinSpeed ? skateStartAnim : skateSpinAnim);
  maxOffGroundVelocity = speed;
  FeetSpray(true);
}

// Switching on stores one spray per foot, parented to the bone so that it follows the foot.
// Switching on twice without an off between would overwrite the references, and the first pair
// could no longer be destroyed here.
void WaterSkate::FeetSpray(bool on) {
  StateMachineController* machine = fsm.Get();
  if (auto* vfx = machine ? dynamic_cast<VFXManager*>(machine->vfxManager.Get()) : nullptr) {
    vfx->PlayFeetPullCarEffect(on);
  }
  if (!on) {
    for (eng::Ref<eng::GameObject>* spray : {&waterEffect1, &waterEffect2}) {
      if (eng::GameObject* o = spray->Get()) world().Destroy(*o);
      *spray = nullptr;
    }
    return;
  }
  const eng::AnimationPlayer* player = animPlayer.Get();
  eng::Animator* rig = player ? player->animator() : nullptr;
  if (!rig || !waterEffectPrefab) return;
  if (eng::Transform* foot = rig->GetBoneTransform(eng::HumanBone::LeftFoot)) {
    waterEffect1 = eng::Templates::Instantiate(world(), waterEffectPrefab, foot->position(),
                                               foot->rotation(), foot);
  }
  if (eng::Transform* foot = rig->GetBoneTransform(eng::HumanBone::RightFoot)) {
    waterEffect2 = eng::Templates::Instantiate(world(), waterEffectPrefab, foot->position(),
                                               foot->rotation(), foot);
  }
}

// With no player or no clip the loop starts at once, so the skate does not wait for an end
// callback that would never come.
void WaterSkate::PlayThenLoop(const eng::ClipTransition& clip) {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (!player || !clip.HasClip()) {
    PlayLoop();
    return;
  }
  eng::AnimState state = player->Play(clip);
  // Rewinds the clip, so a second dodge during a spin shows the spin from its start.
  state.SetNormalizedTime(0);
  state.SetEndCallback([this] {
    // The clip may end after the skate has been left; without this test the loop would play over
    // the next state's animation.
    if (fsm && fsm->GetCurrentState() == this) PlayLoop();
  });
}

void WaterSkate::PlayLoop() {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (player && !skateLoopAnim.children.empty()) skateLoopState = player->Play(skateLoopAnim);
}

void WaterSkate::UpdateState() {
  // Input, ground check, speed cap, facing, and the zip search with its hand-over.
  Locomotion::UpdateState();
  if (elapsedTime > kHintAfter) {
    if (ITutorialHints* hints = SceneTutorialHints(world())) ShowHint(hints->WaterSlideHint());
  }
  const float dt = eng::Time::deltaTime(world());
  HoldOnSurface(dt);
  Lean(dt);
  StateMachineController* machine = fsm.Get();
  if (!machine || !statesRef) return;
  const eng::Rigidbody* body = rb.Get();
  const float speed = body ? body->velocity().Magnitude() : 0;
  // These hand-overs do not end the frame: when several hold, the last one stays.
  if (speed < kSinkSpeed && elapsedTime > kSinkAfter) {
    PlayerStateBase* swim = statesRef->swimming.Get();
    // The water is handed over before ChangeState, so that the swim already has it when it is
    // entered.
    if (auto* entry = dynamic_cast<WaterEntryState*>(swim)) entry->waterTransform = waterTransform;
    machine->ChangeState(swim);
  }
  // Landing outranks the leap and the dodge: the return skips both, and it replaces a swim chosen
  // just above.
  if (grounded) {
    machine->ChangeState(statesRef->land.Get());
    return;
  }
  if (swing) machine->ChangeState(statesRef->jumpHigh.Get());
  // The spin belongs to the skate: once another state is current it would play over its clips.
  if (dodge && machine->GetCurrentState() == this) {
    eng::Rigidbody* self = rb.Get();
    const eng::Transform* m = model.Get();
    if (self && m && horizontalInput != 0) {
      // Only the side of the stick counts: a tilt of 0.2 pushes as hard as a full one. With the
      // stick centred the spin plays without a push.
      const float sign = horizontalInput > 0 ? 1.0f : -1.0f;
      self->AddForce(m->right() * (kDodgeImpulse * sign), eng::ForceMode::Impulse);
    }
    PlayThenLoop(skateSpinAnim);
  }
  // A skate already left has closed its distance segment; a position now would open a new one
  // that counts the way to wherever the next skate begins.
  if (machine->GetCurrentState() != this) return;
  if (AchievementObserver* hub = SceneAchievements(world())) {
    hub->onPlayerWaterSlide.Raise(machine->transform().position());
  }
}

// Closes a share of the height gap each frame. With the water at 0 the target is 1.1; from 0.1 and
// a dt of 0.02 the share is 0.1, so the body moves to 0.2. The clamp stops a long frame from
// overshooting.
void WaterSkate::HoldOnSurface(float dt) {
  eng::Rigidbody* body = rb.Get();
  const eng::Transform* water = waterTransform.Get();
  if (!body || !water) return;
  const eng::Vec3 p = body->position();
  const float target = water->position().y + kRideHeight;
  body->MovePosition({p.x, p.y + (target - p.y) * Clamp01(dt * 5), p.z});
}

// Camera forward plus the stick's share of camera right: with a level view, full right stick
// points 45 degrees to the right. A zero result means there is no direction, and callers must test
// for it before turning.
eng::Vec3 WaterSkate::SteerDirection() const {
  const eng::Transform* view = orientation.Get();
  if (!view) return {};
  return Flat(Flat(view->forward()) + view->right() * horizontalInput);
}

// Eases the blend parameter toward the signed angle, in degrees, between the model and the
// steering. As Move turns the model that way the angle shrinks, and the lean straightens by
// itself. Nothing happens until PlayLoop has produced a state.
void WaterSkate::Lean(float dt) {
  if (!skateLoopState) return;
  const eng::Transform* m = model.Get();
  const eng::Vec3 steer = SteerDirection();
  if (!m || steer.SqrMagnitude() == 0) return;
  const float angle = eng::Vec3::SignedAngle(Flat(m->forward()), steer, eng::Vec3::up);
  const float p = skateLoopState.parameter();
  skateLoopState.SetParameter(p + (angle - p) * Clamp01(dt * 5));
}

void WaterSkate::GetInput() {
  Locomotion::GetInput();
  const InputManager* input = InputManager::instance(world());
  if (!input) return;
  swing = input->swing;
  special = input->special;
  glide = input->gadget;
  dodge = input->dodge;
}

void WaterSkate::Move(eng::Transform& player) {
  (void)player;
  // Taken off before the null checks, so the cap falls even when there is nothing to push. From an
  // entry speed of 20 it reaches kSinkSpeed after (20 - 5) / 7.5 = 2 seconds.
  maxOffGroundVelocity -= kSpeedDecay * eng::Time::fixedDeltaTime(world());
  eng::Transform* m = model.Get();
  eng::Rigidbody* body = rb.Get();
  if (!m || !body) return;
  // Read before the turn below, so this step still pushes along the old heading.
  moveDirection = Flat(m->forward());
  const eng::Vec3 steer = SteerDirection();
  if (steer.SqrMagnitude() > 0) {
    m->SetRotation(eng::Quat::Lerp(m->rotation(), eng::Quat::LookRotation(steer),
                                   eng::Time::fixedDeltaTime(world()) * 3));
  }
  body->AddForce(SafeNormalized(moveDirection) * moveSpeed * 10 * kPushShare,
                 eng::ForceMode::Force);
}

void WaterSkate::SpeedControl() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  // The cap decays without end; below zero it would turn the hero around.
  const float cap = maxOffGroundVelocity > 0 ? maxOffGroundVelocity : 0;
  const eng::Vec3 v = body->velocity();
  const float speed = v.Magnitude();
  // Scales the whole vector and so keeps its direction: 50 under a cap of 40 is multiplied by 0.8.
  // A cap of 0 stops the body.
  if (speed > cap) body->SetVelocity(speed > 0 ? v * (cap / speed) : v);
}

// The cast starts playerHeight above the hero's position and runs playerHeight + 1 down, so the
// sphere's centre gets at most 1 below that position. Off the ground the normal falls back to
// straight up.
bool WaterSkate::GroundCheck() {
  const eng::Vec3 origin = transform().position() + eng::Vec3::up * playerHeight;
  eng::RaycastHit hit;
  grounded = eng::Physics::SphereCast(world(), origin, kGroundProbeRadius, eng::Vec3::down, hit,
                                      playerHeight + kGroundProbeSlack, groundLayer,
                                      eng::QueryTriggerInteraction::Ignore);
  groundNormal = grounded ? hit.normal : eng::Vec3::up;
  return grounded;
}

void WaterSkate::TriggerEnter(eng::Collider& collider) {
  if (!collider.gameObject().CompareTag("SpeedZone")) return;
  eng::Rigidbody* body = rb.Get();
  if (const eng::Transform* m = model.Get(); body && m) {
    body->AddForce(m->forward() * kSpeedZoneImpulse, eng::ForceMode::Impulse);
  }
  // The cap must change along with the impulse, or SpeedControl would take the added speed away
  // again. It is set, not added to, so zones in a row do not stack.
  maxOffGroundVelocity = kSpeedZoneCap;
  PlayThenLoop(skateSpinAnim);
}

void WaterSkate::CollisionEnter(const eng::Collision& collision) {
  // Probes afresh instead of using the flag from the last update; a contact made while grounded is
  // left to the landing in UpdateState.
  if (GroundCheck()) return;
  traversal::CatchClimbableWall(*this, collision);
}

void WaterSkate::ExitState() {
  Locomotion::ExitState();
  StateMachineController* machine = fsm.Get();
  if (auto* camera =
          machine ? dynamic_cast<CameraController*>(machine->cameraController.Get()) : nullptr) {
    camera->SetCameraDefault(0);
  }
  if (auto* sounds = machine ? dynamic_cast<SFXManager*>(machine->sfxManager.Get()) : nullptr) {
    sounds->PlayWindAmbient(false);
  }
  FeetSpray(false);
  // The zero position closes the distance segment that UpdateState feeds with real ones.
  if (AchievementObserver* hub = SceneAchievements(world()))
    hub->onPlayerWaterSlide.Raise(eng::Vec3{});
}

}  // namespace game

SF_REGISTER(game::WaterSkate, "Game.WaterSkate", SF_BASES(game::Locomotion));
