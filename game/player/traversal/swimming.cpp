/*
 * Floats the hero at a set depth below the water's surface and swims him where the view points.
 * Entry slows him, starts the effect and plays a roll or the swim blend; the frame update then
 * handles height, exits and the blend's speed, while the fixed update pushes and turns him. The
 * water volume has to be set before entry, because Surface measures from it. TriggerExit only
 * lowers a flag, which the next frame update acts on.
 */
#include "game/player/traversal/swimming.h"

#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/traversal/traversal_math.h"

namespace game {

using traversal::Clamp01;
using traversal::SafeNormalized;

float Swimming::Surface() const {
  const eng::Transform* water = waterTransform.Get();
  // Without a water volume the hero's own height stands in, so TriggerExit's test of being above
  // the surface cannot succeed.
  return water ? water->position().y : transform().position().y;
}

void Swimming::EnterState(StateMachineController& stateMachine) {
  PlayerStateBase::EnterState(stateMachine);
  eng::Rigidbody* body = rb.Get();
  if (body) body->SetDrag(kDrag);
  const eng::AnimationPlayer* player = animPlayer.Get();
  eng::Animator* rig = player ? player->animator() : nullptr;
  eng::Transform* chest = rig ? rig->GetBoneTransform(eng::HumanBone::UpperChest) : nullptr;
  if (waterEffectPrefab && chest) {
    waterEffect = eng::Templates::Instantiate(world(), waterEffectPrefab, chest->position(),
                                              chest->rotation(), chest);
  }
  if (const PlayerData* data = stateMachine.playerData.Get()) {
    orientation = data->orientation;
    playerHeight = data->playerHeight;
    groundLayer = data->groundLayer;
  }
  // Read before the velocity is overwritten below, since both the choice of the roll and the kept
  // speed depend on the speed of arrival.
  const eng::Vec3 v = body ? body->velocity() : eng::Vec3{};
  eng::AnimationPlayer* anim = animPlayer.Get();
  if (v.Magnitude() > kRollSpeed && anim && swimRoll.HasClip()) {
    eng::AnimState roll = anim->Play(swimRoll);
    roll.SetEndCallback([this] {
      // The roll may end after the hero has left the water; the check keeps the swim blend from
      // playing over another state's animation.
      if (fsm && fsm->GetCurrentState() == this) PlaySwimBlend();
    });
  } else {
    PlaySwimBlend();
  }
  // Sideways speed is scaled down, while the vertical speed is replaced outright, so a long fall
  // sinks no faster than a short one.
  if (body) body->SetVelocity({v.x * kEntryKeep, -kSinkSpeed, v.z * kEntryKeep});
  isStillOnWater = true;
  jump = false;
}

void Swimming::PlaySwimBlend() {
  eng::AnimationPlayer* anim = animPlayer.Get();
  if (anim && !swimming.children.empty()) swimmingState = anim->Play(swimming);
}

void Swimming::UpdateState() {
  PlayerStateBase::UpdateState();
  GetInput();
  const float dt = eng::Time::deltaTime(world());
  eng::Rigidbody* body = rb.Get();
  StateMachineController* machine = fsm.Get();
  if (!body || !machine || !statesRef) return;
  if (elapsedTime > kSettleDelay) {
    const eng::Vec3 p = body->position();
    // Eases towards the floating height by a share of the gap: a tenth at a delta of 0.05, the
    // whole gap from 0.5 up.
    const float y = p.y + (Surface() - kFloatDepth - p.y) * Clamp01(dt * 2);
    body->MovePosition({p.x, y, p.z});
  }
  eng::Vec3 v = body->velocity();
  v.y -= v.y * Clamp01(dt * 2);
  body->SetVelocity(v);
  // Ground alone is not enough to walk, as the probe can touch the bottom in shallow water; the
  // body must also be above the surface.
  if (!isStillOnWater || (GroundCheck() && body->position().y > Surface())) {
    machine->ChangeState(statesRef->walk.Get());
  } else if (jump) {
    machine->ChangeState(statesRef->jumpHigh.Get());
  } else {
    SpeedControl();
    const eng::Vec3 now = body->velocity();
    if (swimmingState) {
      const float p = swimmingState.parameter();
      // The blend parameter chases the actual speed, read after SpeedControl has capped it, so the
      // strokes match the motion.
      swimmingState.SetParameter(p + (now.Magnitude() - p) * Clamp01(dt * 5));
    }
  }
}

void Swimming::GetInput() {
  const InputManager* input = InputManager::instance(world());
  if (!input) return;
  horizontalInput = input->move.y;
  verticalInput = input->move.x;
  jump = input->swing;
}

void Swimming::FixedUpdateState() { Move(); }

void Swimming::Move() {
  eng::Rigidbody* body = rb.Get();
  const eng::Transform* view = orientation.Get();
  if (!body || !view) return;
  const eng::Vec3 sum = SafeNormalized(view->forward()) * verticalInput +
                        SafeNormalized(view->right()) * horizontalInput;
  // Normalizing the sum keeps a diagonal from pushing harder than a straight heading.
  body->AddForce(SafeNormalized(sum) * swimSpeed * 10, eng::ForceMode::Force);
  eng::Transform* m = model.Get();
  if (sum.SqrMagnitude() == 0 || !m) return;
  turn_.Kill();  // one turn at a time: the newest heading wins
  turn_ = eng::Tween::Rotate(*m, eng::Quat::LookRotation(sum), kTurnSeconds);
}

void Swimming::SpeedControl() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  const eng::Vec3 v = body->velocity();
  const float flat = std::sqrt(v.x * v.x + v.z * v.z);
  if (flat > swimSpeed && flat > 0) {
    // Scales x and z alike, which keeps the heading, and leaves y alone. With swimSpeed 5, (6,2,8)
    // has a flat speed of 10, so k is 0.5 and the result is (3,2,4).
    const float k = swimSpeed / flat;
    body->SetVelocity({v.x * k, v.y, v.z * k});
  }
}

bool Swimming::GroundCheck() {
  const eng::Vec3 origin = transform().position() + eng::Vec3::up * playerHeight;
  eng::RaycastHit hit;
  return eng::Physics::SphereCast(world(), origin, kGroundProbeRadius, eng::Vec3::down, hit,
                                  playerHeight + kGroundProbeSlack, groundLayer,
                                  eng::QueryTriggerInteraction::Ignore);
}

void Swimming::TriggerExit(eng::Collider& collider) {
  (void)collider;
  // Leaving a trigger while still below the surface does not end the swim.
  if (transform().position().y > Surface()) isStillOnWater = false;
}

void Swimming::ExitState() {
  PlayerStateBase::ExitState();
  // A turn still running would go on rotating the model under the next state.
  turn_.Kill();
  if (eng::GameObject* effect = waterEffect.Get()) world().Destroy(*effect);
  waterEffect = nullptr;
}

}  // namespace game

SF_REGISTER(game::Swimming, "Game.Swimming", SF_BASES(game::PlayerStateBase));
