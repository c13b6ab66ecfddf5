/*
 * Flies the glider by steering a speed cap rather than the speed itself. In the physics steps Move
 * updates the cap through NextCap, turns the model towards the camera and pushes it forward, while
 * SpeedControl scales the velocity down to the cap. In the frame updates BlendTurn banks the loop
 * animation and Rules picks the exits. EnterState sets the first cap and opens the wing; ExitState
 * closes it and resets camera, wind and model.
 */
#include "game/player/air/glide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/tween/tween.h"
#include "game/foundation/shell/tutorial_hints.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/achievement_notices.h"
#include "game/player/air/air_rules.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {
constexpr float kTurnBackTime = 0.2f;
}  // namespace

const GadgetLevelConfig* Glide::LevelRow() const {
  return glideGadgetData ? glideGadgetData->CurrentLevelRow() : nullptr;
}

float Glide::LevelSpeed() const {
  const GadgetLevelConfig* row = LevelRow();
  return row ? row->speed : 0;
}

float Glide::NextCap(float cap, float verticalSpeed, float levelSpeed, float dt) {
  // Climbing costs more the steeper it is: at a cap of 40, rising at 10 with dt 0.02, the cap
  // drops by 0.2 to 39.8. This comes first, so a climbing glider does not grow its cap even below
  // the level's speed.
  if (verticalSpeed > kClimbing) return std::max(cap - verticalSpeed * dt, 0.0f);
  // With a cap of 40 and a level speed of 30, a step of 0.02 s gives 39.96. The last step may end
  // slightly below the level's speed, and the growth below then brings it back.
  if (cap > levelSpeed) return cap - kOverspeedBleed * dt;
  // From a standstill there is nothing to grow from: the glider takes the level's speed at once.
  if (cap <= 0) return std::max(levelSpeed, 0.0f);
  // Growth slows as the cap rises: in 0.02 s a cap of 20 gains 0.2, a cap of 40 only 0.1. The
  // clamp stops it at the level's speed, and the check above keeps the division away from 0.
  return std::clamp(cap + kGrowth / cap * dt, 0.0f, std::max(levelSpeed, 0.0f));
}

// Calls an operation on the selected model's glider by name, so the strings passed in must match
// the names it is known by there. Does nothing when there is no player data, model or glider.
void Glide::Wing(const char* operation, bool withArg) {
  const PlayerData* data = fsm ? fsm->playerData.Get() : nullptr;
  const PlayerModel* shown = data ? data->selectedModel.Get() : nullptr;
  eng::GameObject* glider = shown ? shown->glider.Get() : nullptr;
  if (!glider) return;
  world().CallOperation(*glider, operation, withArg ? eng::OpArg{false} : eng::OpArg{});
}

void Glide::EnterState(StateMachineController& stateMachine) {
  Locomotion::EnterState(stateMachine);
  eng::Rigidbody* body = rb.Get();
  if (body) {
    body->SetDrag(0);
    const eng::Vec3 v = body->velocity();
    // Turns a rise into a sink but keeps a faster fall: a vertical speed of 8 becomes -5, while
    // -12 stays -12.
    body->SetVelocity({v.x, std::min(v.y, kMinEntrySink), v.z});
  }
  eng::AnimState start = air::Play(*this, glideStartAnim);
  if (start) {
    start.SetEndCallback([this] {
      // The start clip may end after the glide has been left; without this check the loop would
      // play over the next state's animation.
      if (air::IsCurrent(*this)) PlayLoop();
    });
  } else {
    // With no start clip there is no end callback to wait for, so the loop starts at once.
    PlayLoop();
  }
  // Taken from the horizontal speed alone, so falling fast does not buy a higher cap. Entering
  // from a standstill gives 0, which NextCap lifts to the level's speed.
  maxOffGroundVelocity = body ? air::Flat(body->velocity()).Magnitude() : 0;
  Wing("OpenWing", false);
  leftRoll = true;
  if (!LevelRow()) {
    // A glider that is not owned has no level row to fly by: drop into the slow fall instead.
    eng::Log::Warning("Glide: the glider has no level row for its level; falling instead");
    stateMachine.ChangeState(statesRef ? statesRef->glideStop.Get() : nullptr);
  }
}

void Glide::PlayLoop() {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (player && !glideLoopAnim.children.empty()) glideLoopState = player->Play(glideLoopAnim);
}

void Glide::GetInput() {
  Locomotion::GetInput();
  buttons.Read(world());
}

void Glide::UpdateState() {
  Locomotion::UpdateState();
  // The base step may have changed the state; the hint, the banking and the exits belong to a
  // glide that is still running.
  if (!air::IsCurrent(*this)) return;
  if (elapsedTime > kHintAfter) {
    if (ITutorialHints* hints = SceneTutorialHints(world())) ShowHint(hints->GlideHint());
  }
  BlendTurn();
  Rules();
}

void Glide::BlendTurn() {
  if (!glideLoopState.IsValid()) return;
  const InputManager* input = InputManager::instance(world());
  horizontalInput = input ? input->move.y : 0;
  const eng::Transform* view = orientation.Get();
  const eng::Transform* m = model.Get();
  if (!view || !m) return;
  const eng::Vec3 a = air::Flat(m->forward());
  // The stick shifts the target sideways from the camera's heading: with a level camera, a full 1
  // puts it 45 degrees to the right.
  const eng::Vec3 b = air::Flat(view->forward() + view->right() * horizontalInput);
  const float angle = eng::Vec3::SignedAngle(a, b, eng::Vec3::up);
  const float p = glideLoopState.parameter();
  // Closes a share of the gap each frame: from 0 towards 30 degrees with dt 0.02, the share is
  // 0.1, giving 3 and then 5.7. The clamp keeps frames longer than 0.2 s from overshooting.
  glideLoopState.SetParameter(
      p + (angle - p) * std::clamp(kBlendRate * eng::Time::deltaTime(world()), 0.0f, 1.0f));
}

void Glide::Rules() {
  StateMachineController* machine = fsm.Get();
  const StatesRef* states = statesRef.Get();
  eng::Rigidbody* body = rb.Get();
  if (!machine || !states || !body) return;
  if (buttons.glide && elapsedTime > kSettle) {
    machine->ChangeState(states->forwardDive.Get());
    return;
  }
  if (body->velocity().Magnitude() < kMinSpeed && elapsedTime > kSettle) {
    machine->ChangeState(states->glideStop.Get());
  }
  if (grounded) {
    machine->ChangeState(states->land.Get());
    return;
  }
  if (buttons.special && air::SpecialTest(*this) != air::Gate::Pass) return;
  if (buttons.dodge) {
    if (horizontalInput != 0 && model) {
      const float side = horizontalInput > 0 ? 1.0f : -1.0f;
      body->AddForce(model->right() * (kDodgeImpulse * side), eng::ForceMode::Impulse);
    }
    machine->ChangeState(this);
    return;
  }
  if (buttons.swing && air::SwingRequest(*this, swingMaxHeight, states->swingFromGround.Get(),
                                         states->swing.Get())) {
    return;
  }
  // Reached only when no rule above has returned, so the position is reported in frames where the
  // glide simply goes on.
  air::RaiseGlide(world(), machine->transform().position());
}

void Glide::ApplyGravity() {
  if (eng::Rigidbody* body = rb.Get()) {
    body->AddForce(eng::Vec3::down * gravity, eng::ForceMode::Acceleration);
  }
}

void Glide::Move(eng::Transform& player) {
  (void)player;
  eng::Rigidbody* body = rb.Get();
  eng::Transform* m = model.Get();
  const eng::Transform* view = orientation.Get();
  if (!body || !m || !view) return;
  const float dt = eng::Time::fixedDeltaTime(world());
  maxOffGroundVelocity = NextCap(maxOffGroundVelocity, body->velocity().y, LevelSpeed(), dt);
  // Read before the model turns, so this step's thrust follows the heading the model had at its
  // start.
  moveDirection = m->forward();
  // Under a level camera, kNoseDown tilts the nose about 4.6 degrees down.
  const eng::Vec3 look =
      view->forward() + eng::Vec3::down * kNoseDown + view->right() * horizontalInput;
  // A zero vector has no direction to look along, so the model then keeps its rotation.
  if (look.SqrMagnitude() > 1e-10f) {
    m->SetRotation(eng::Quat::Lerp(m->rotation(), eng::Quat::LookRotation(look), dt * 3));
  }
  const float len = moveDirection.Magnitude();
  const eng::Vec3 dir = len > 1e-5f ? moveDirection * (1 / len) : eng::Vec3{};
  body->AddForce(dir * moveSpeed * 10 * airControl, eng::ForceMode::Force);
}

void Glide::SpeedControl() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  const eng::Vec3 v = body->velocity();
  const float speed = v.Magnitude();
  // Scales the whole vector, fall included, and keeps its direction: with a cap of 30, a velocity
  // of (30, -40, 0) has speed 50 and becomes (18, -24, 0).
  if (speed > maxOffGroundVelocity && speed > 0) {
    body->SetVelocity(v * (std::max(maxOffGroundVelocity, 0.0f) / speed));
  }
}

bool Glide::GroundCheck() {
  const eng::Vec3 origin = transform().position() + eng::Vec3::up * playerHeight;
  eng::RaycastHit hit;
  grounded =
      eng::Physics::SphereCast(world(), origin, kGroundProbeRadius, eng::Vec3::down, hit,
                               playerHeight + 1, groundLayer, eng::QueryTriggerInteraction::Ignore);
  groundNormal = grounded ? hit.normal : eng::Vec3::up;
  return grounded;
}

void Glide::CollisionEnter(const eng::Collision& collision) {
  air::WallCatch(*this, collision, true);
}

void Glide::TriggerEnter(eng::Collider& collider) {
  if (!collider.CompareTag("SpeedZone")) return;
  if (eng::Rigidbody* body = rb.Get(); body && model) {
    body->AddForce(model->forward() * kZoneImpulse, eng::ForceMode::Impulse);
  }
  // Set along with the push, so SpeedControl does not cut the boost back to an older, lower cap.
  maxOffGroundVelocity = LevelSpeed();
  eng::AnimState roll = air::Play(*this, leftRoll ? glideRollAnimL : glideRollAnimR);
  if (roll) {
    roll.SetEndCallback([this] {
      if (air::IsCurrent(*this)) PlayLoop();
    });
  }
  // Alternates the side from one zone to the next; EnterState resets it, so a new glide rolls left
  // first.
  leftRoll = !leftRoll;
}

void Glide::ExitState() {
  Locomotion::ExitState();
  if (CameraController* camera = air::Camera(*this)) camera->SetCameraDefault(0);
  if (SFXManager* sound = air::Sound(*this)) sound->PlayWindAmbient(false);
  // Straightening the model outlives the glide: it is how the glide ends.
  if (eng::Transform* local = modelsLocal.Get()) {
    eng::Tween::LocalRotate(*local, eng::Quat::identity, kTurnBackTime);
  }
  if (eng::AnimationPlayer* player = animPlayer.Get()) player->Layer(5).Stop();
  Wing("CloseWing", true);
  air::RaiseGlide(world(), eng::Vec3{});
}

}  // namespace game

SF_REGISTER(game::Glide, "Game.Glide", SF_BASES(game::Locomotion));
