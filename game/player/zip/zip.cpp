/*
 * Runs one zip from entry to hand-over. EnterState limits the speed, raises the target and picks a
 * hop or a wind-up, and the end of the wind-up clip starts the travel and shoots the lines.
 * FixedUpdateState then moves the body until it is close enough, and endPhase lets the arrival
 * happen only once. Meanwhile UpdateState turns the model and buffers the jump that Settled reads
 * to choose the next state. The clip and settle callbacks act only while the zip is the current
 * state, and ExitState cancels both, destroys the lines and resets the layer and camera.
 */
#include "game/player/zip/zip.h"

#include "engine/anim/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/effects/vfx_manager.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/zip/car_ride_state.h"

namespace game {

namespace {

eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

// Compares by pointer, so the skill must be the same object the save lists. No save or no skill
// assigned counts as not owned.
bool Owns(const eng::World& world, const Skill* skill) {
  const UserData* save = SceneUserData(world);
  if (!save || !skill) return false;
  for (const Skill* s : save->unlockedSkills) {
    if (s == skill) return true;
  }
  return false;
}

// Null when there is no machine or its manager is of another type, so callers test the result
// before playing a sound.
SFXManager* Sounds(const StateMachineController* machine) {
  return machine ? dynamic_cast<SFXManager*>(machine->GetSFXManager()) : nullptr;
}

}  // namespace

// A distance on a boundary belongs to the farther clip: 29.9 is Near, 30 is Medium and 45 is Far.
Zip::TravelClip Zip::TravelClipFor(float distance) {
  if (distance < kNearDistance) return TravelClip::Near;
  if (distance < kMediumDistance) return TravelClip::Medium;
  return TravelClip::Far;
}

const eng::ClipTransition& Zip::TravelAnimation(float distance) const {
  switch (TravelClipFor(distance)) {
    case TravelClip::Near:
      return zipAnimationNear;
    case TravelClip::Medium:
      return zipAnimationMedium;
    case TravelClip::Far:
      break;
  }
  return zipAnimationFar;
}

// Guards the delayed callbacks: a clip or tween may end after another state has taken over, and
// must not then change the state again.
bool Zip::IsCurrent() const {
  const StateMachineController* machine = fsm.Get();
  return machine && machine->GetCurrentState() == this;
}

CameraController* Zip::Camera() const {
  const StateMachineController* machine = fsm.Get();
  return machine ? dynamic_cast<CameraController*>(machine->GetCameraController()) : nullptr;
}

eng::Transform* Zip::GetWebShooterTransform(HandSide side) const {
  return side == HandSide::Left ? leftWebShooter.Get() : rightWebShooter.Get();
}

void Zip::PlayClip(const eng::ClipTransition& clip) {
  if (eng::AnimationPlayer* player = animPlayer.Get(); player && clip.HasClip()) {
    player->Play(clip);
  }
}

void Zip::SetRootLayer(const char* layerName) {
  eng::Transform* root = playerTransform.Get();
  // A negative layer means the name was not found, and the object then keeps the layer it has.
  const int layer = eng::LayerMask::NameToLayer(world(), layerName);
  if (root && layer >= 0) root->gameObject().SetLayer(layer);
}

// Read again on every entry, so a newly selected model brings its own hands and web. Without
// player data or a model the earlier values stay.
void Zip::TakeModel() {
  const PlayerData* data = fsm ? fsm->playerData.Get() : nullptr;
  if (!data) return;
  playerHeight = data->playerHeight;
  groundLayer = data->groundLayer;
  if (const PlayerModel* shown = data->selectedModel.Get()) {
    leftWebShooter = shown->leftHand;
    rightWebShooter = shown->rightHand;
    zippingRopePrefab = shown->normalWeb.Get();
  }
}

void Zip::EnterState(StateMachineController& stateMachine) {
  ZipEntryState::EnterState(stateMachine);
  playerTransform = &stateMachine.transform();
  TakeModel();
  if (eng::Rigidbody* body = rb.Get()) {
    const eng::Vec3 v = body->velocity();
    // Squared lengths are compared, which needs no root. An entry at 50 keeps its direction and is
    // cut to 30.
    if (v.SqrMagnitude() > kMaxEntrySpeed * kMaxEntrySpeed) {
      body->SetVelocity(v.Normalized() * kMaxEntrySpeed);
    }
  }
  windingUp = true;
  // The ropes end one unit below zipPoint, so raising it by one puts their ends on the point the
  // entering state gave, with the hero's own target above it.
  zipPoint += eng::Vec3::up * kRaise;
  endPhase = false;
  jumpBuffered = false;
  const eng::Transform* m = model.Get();
  // Measured after the raise and kept for the whole zip: it decides between hop and wind-up, picks
  // the travel clip and gives the model its facing when there is no car.
  zipDirection = zipPoint - (m ? m->position() : transform().position());
  // A car is never hopped to, however near, because its zip always goes through the wind-up and
  // the lines.
  if (zipDirection.Magnitude() < kHopDistance && !targetZipPointTransform) {
    Hop();
  } else {
    WindUp();
  }
}

void Zip::Hop() {
  PlayClip(hoppingAnimation);
  SetRootLayer("NoCollisions");
  // With no wind-up to wait for, clearing this lets the next physics step start moving the body.
  windingUp = false;
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({});
  if (CameraController* camera = Camera()) {
    camera->SetCustomFOV(kZipFov);
    camera->SetCamera(1);
  }
  zipSpeed = kHopSpeed;
}

void Zip::WindUp() {
  GroundCheck();
  const eng::ClipTransition& clip = grounded ? startZipAnimationGround : startZipAnimationAir;
  eng::AnimationPlayer* player = animPlayer.Get();
  if (!player || !clip.HasClip()) {
    // Nothing to wait for: fly at once rather than hang in the wind-up.
    StartTravel();
    return;
  }
  windUp_ = player->Play(clip);
  if (!windUp_) {
    StartTravel();  // a clip the table lacks never ends
    return;
  }
  // The windingUp test keeps a late clip end from starting the travel a second time.
  windUp_.SetEndCallback([this] {
    if (IsCurrent() && windingUp) StartTravel();
  });
}

void Zip::StartTravel() {
  SetRootLayer("NoCollisions");
  // Dropped before the travel clip plays, so the wind-up's end can no longer call back into this
  // method.
  windUp_.ClearEndCallback();
  windingUp = false;
  PlayClip(TravelAnimation(zipDirection.Magnitude()));
  SFXManager* sounds = Sounds(fsm.Get());
  zipLeft = ShootLine(HandSide::Left);
  if (sounds) sounds->PlaySwingSound();
  zipRight = ShootLine(HandSide::Right);
  if (sounds) sounds->PlaySwingSound();
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({});
  if (CameraController* camera = Camera()) {
    camera->SetCustomFOV(kZipFov);
    camera->SetCamera(1);
    camera->LowerShoulderOffset(kShoulderOffset);
  }
  // Both starts set the speed, so a hop's 30 does not carry over into a later flight, which needs
  // 100.
  zipSpeed = kZipSpeed;
}

// Returns null without a prefab, and the flight then goes on without that line. A missing hand
// falls back to this object's position for the spawn point.
ZippingRope* Zip::ShootLine(HandSide side) {
  ZippingRope* prefab = zippingRopePrefab.Get();
  if (!prefab) return nullptr;
  eng::Transform* hand = GetWebShooterTransform(side);
  const eng::Vec3 at = hand ? hand->position() : transform().position();
  eng::GameObject& copy =
      eng::Templates::Instantiate(prefab->gameObject(), at, eng::Quat::identity, nullptr);
  auto* rope = copy.GetComponent<ZippingRope>();
  if (rope) {
    rope->side = side;
    rope->zipPoint = zipPoint;
    rope->webShooterTransform = hand;
  }
  // A template kept switched off in the model starts once its copy is filled in.
  if (!copy.activeSelf()) copy.SetActive(true);
  return rope;
}

void Zip::UpdateState() {
  ZipEntryState::UpdateState();
  if (eng::Transform* m = model.Get()) {
    CalcModelRotation(*m);
    RotateModel(*m);
  }
  GroundCheck();
  GetInput();
  // Counts only between arrival and the end of the settle, and only past 0.3 seconds. Once set it
  // holds until the next entry, so letting go of the button during the settle does not cancel the
  // jump.
  if (jump && endPhase && elapsedTime > kPointJumpAfter && Owns(world(), zipPointJumpSkillData)) {
    jumpBuffered = true;
  }
}

void Zip::GetInput() {
  const InputManager* input = InputManager::instance(world());
  if (!input) return;
  move = input->move;
  // Any of the three buttons serves as the jump here.
  jump = input->jump || input->swing || input->zip;
}

void Zip::CalcModelRotation(eng::Transform& m) {
  eng::Vec3 direction;
  if (const eng::Transform* car = targetZipPointTransform.Get()) {
    direction = Flat(car->position() - m.position());
  } else {
    // On arrival the height is dropped, so the model turns upright instead of staying pitched
    // along the flight. Towards a car it is level throughout.
    direction = endPhase ? Flat(zipDirection) : zipDirection;
  }
  modelRotation = eng::Quat::LookRotation(direction, eng::Vec3::up);
}

void Zip::RotateModel(eng::Transform& m) {
  m.SetRotation(
      eng::Quat::Lerp(m.rotation(), modelRotation, eng::Time::deltaTime(world()) * kTurnRate));
}

bool Zip::GroundCheck() {
  // The probe starts playerHeight above the object and reaches playerHeight + 2 down, so it finds
  // ground up to about two units below the object's position.
  const eng::Vec3 origin = transform().position() + eng::Vec3::up * playerHeight;
  eng::RaycastHit hit;
  grounded = eng::Physics::SphereCast(world(), origin, kGroundProbeRadius, eng::Vec3::down, hit,
                                      playerHeight + 2, groundLayer);
  return grounded;
}

void Zip::FixedUpdateState() {
  eng::Transform* car = targetZipPointTransform.Get();
  // The car may move, so the target is taken anew on each physics step, during the wind-up too.
  // Assigning it rather than adding keeps the raise from piling up.
  if (car) zipPoint = car->position() + eng::Vec3::up * kRaise;
  if (windingUp) return;
  eng::Transform* root = playerTransform.Get();
  eng::Rigidbody* body = rb.Get();
  if (!root || !body) return;
  const eng::Vec3 toPoint = zipPoint - root->position();
  // At speed 100 a physics step of 0.02 seconds covers 2 units, no more than this distance, so
  // such a step does not carry the body past the point.
  if (toPoint.Magnitude() > kArrivalDistance) {
    body->MovePosition(body->position() +
                       toPoint.Normalized() * (zipSpeed * eng::Time::fixedDeltaTime(world())));
    return;
  }
  // The settle tween is moving the body by now, and arriving again would restart it.
  if (endPhase) return;
  if (car) {
    ArriveAtCar(*car);
  } else {
    Arrive();
  }
}

void Zip::Arrive() {
  endPhase = true;
  if (CameraController* camera = Camera()) camera->SetCustomFOV(kArrivalFov);
  PlayClip(zipEndAnimation);
  // Not null here, since FixedUpdateState returns before arriving when there is no body.
  eng::Rigidbody* body = rb.Get();
  settle_ = eng::Tween::To<eng::Vec3>(
      *this, [body] { return body->position(); }, [body](eng::Vec3 p) { body->SetPosition(p); },
      zipPoint, kSettleSeconds);
  // The settle belongs to this zip: a hit or any other hand-over in the meantime wins.
  settle_.OnComplete([this] {
    if (IsCurrent()) Settled();
  });
}

void Zip::Settled() {
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({});
  StateMachineController* machine = fsm.Get();
  if (!machine || !statesRef) return;
  if (!jumpBuffered) {
    machine->ChangeState(statesRef->skitterIdle.Get());
    return;
  }
  if (auto* effects = dynamic_cast<VFXManager*>(machine->GetVFXManager())) {
    const eng::Transform* m = model.Get();
    effects->SpawnPointJump((m ? m->position() : transform().position()) - eng::Vec3::up);
  }
  if (SFXManager* sounds = Sounds(machine)) sounds->PlayZipPointJumpSound();
  if (InputManager* input = InputManager::instance(world())) input->ZipReleased();
  machine->ChangeState(statesRef->pointJump.Get());
}

void Zip::ArriveAtCar(eng::Transform& car) {
  endPhase = true;
  if (CameraController* camera = Camera()) camera->SetCustomFOV(kArrivalFov);
  // There is no settle on a car: transform and body are both put on the point at once, so they
  // agree when the ride takes over.
  if (eng::Transform* root = playerTransform.Get()) root->SetPosition(zipPoint);
  if (eng::Rigidbody* body = rb.Get()) body->SetPosition(zipPoint);
  StateMachineController* machine = fsm.Get();
  PlayerStateBase* ride = statesRef ? statesRef->carAction.Get() : nullptr;
  if (auto* rideState = dynamic_cast<ICarRideState*>(ride)) rideState->SetCarTransform(&car);
  if (InputManager* input = InputManager::instance(world())) input->ZipReleased();
  if (machine) machine->ChangeState(ride);
}

// Also runs when a zip is cut short, so each step must hold with no line shot and no settle begun.
void Zip::ExitState() {
  ZipEntryState::ExitState();
  settle_.Kill();
  windUp_.ClearEndCallback();
  if (ZippingRope* line = zipLeft.Get()) world().Destroy(line->gameObject());
  if (ZippingRope* line = zipRight.Get()) world().Destroy(line->gameObject());
  zipLeft = nullptr;
  zipRight = nullptr;
  if (CameraController* camera = Camera()) {
    camera->SetCustomFOV(0);
    camera->LowerShoulderOffset(0);
  }
  SetRootLayer("Player");
  // Left set, it would make the next zip to a fixed point follow this car.
  targetZipPointTransform = nullptr;
}

// The tween's callbacks use this object, so it must not outlive it.
void Zip::OnDestroy() { settle_.Kill(); }

}  // namespace game

SF_REGISTER(game::Zip, "Game.Zip", SF_BASES(game::ZipEntryState));
