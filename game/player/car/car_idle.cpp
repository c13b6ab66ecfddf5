/*
 * Keeps the hero at a spot measured from the car's zip point and runs the clip-driven move that
 * brakes the car. SetCarTransform has to come before EnterState, which finds the car from that
 * point and switches camera, body, smoothing and prompts over to the ride. UpdateState and
 * FixedUpdateState both end in HoldOnCar, which re-applies rideSpot_. Events of finishAnim spawn
 * the webs, change the time scale and set pulling; UpdateState reads pulling together with the
 * attack input to brake, and decides between a stopped car and an escaped one. ExitState puts the
 * shared settings back however the ride ends.
 */
#include "game/player/car/car_idle.h"

#include "engine/anim/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/off_screen_target.h"
#include "game/foundation/effects/vfx_manager.h"
#include "game/foundation/graphics/smooth_graphic.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/car_zip.h"
#include "game/foundation/shell/mission_hud.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"

namespace game {

namespace {

// Expressed in the zip point's own space, so it turns with the car: with an unrotated, unscaled
// point at (10, 5, 0) the hero stands at (10, 6, 0).
const eng::Vec3 kRideSpot{0, CarIdle::kRideHeight, 0};

CameraController* CameraOf(const StateMachineController* machine) {
  return machine ? machine->GetCameraController() : nullptr;
}

VFXManager* EffectsOf(const StateMachineController* machine) {
  return machine ? dynamic_cast<VFXManager*>(machine->GetVFXManager()) : nullptr;
}

// The stop-the-car HUD, when the shell holds one.
IStopCarHud* AttackPrompt(const eng::World& world) {
  SceneUIManager* ui = SceneUI(world);
  return ui ? ui->stopRacingMissionUI.Get() : nullptr;
}

PlayerModel* ShownModel(const StateMachineController* machine) {
  const PlayerData* data = machine ? machine->playerData.Get() : nullptr;
  return data ? data->selectedModel.Get() : nullptr;
}

void SetSmoothing(const StateMachineController& machine, bool on) {
  if (SmoothGraphic* smooth = machine.smoothGraphic.Get()) smooth->enableSmooth = on;
}

// A layer name the project does not define yields a negative index, and the node then keeps the
// layer it has.
void SetLayer(eng::Transform* node, std::string_view layer) {
  if (!node) return;
  const int index = eng::LayerMask::NameToLayer(node->world(), layer);
  if (index >= 0) node->gameObject().SetLayer(index);
}

}  // namespace

// Asked after the base update, which may already have changed state, and before each clip event is
// acted on.
bool CarIdle::IsCurrent() const {
  const StateMachineController* machine = fsm.Get();
  return machine && machine->GetCurrentState() == this;
}

// The result tells the caller whether the switch was accepted; the swing leap depends on it before
// pushing the body.
bool CarIdle::Change(PlayerStateBase* state) {
  StateMachineController* machine = fsm.Get();
  return machine && machine->ChangeState(state);
}

// Takes a StatesRef field rather than a state, so callers need no null check of their own; without
// a StatesRef the machine is handed null.
bool CarIdle::Change(eng::Ref<PlayerStateBase> StatesRef::*state) {
  StatesRef* states = statesRef.Get();
  return Change(states ? (states->*state).Get() : nullptr);
}

void CarIdle::EnterState(StateMachineController& stateMachine) {
  Locomotion::EnterState(stateMachine);
  if (InputManager* input = InputManager::instance(world())) input->ZipReleased();
  Play(idleAnim, false);
  if (CameraController* camera = CameraOf(&stateMachine)) {
    camera->SetCamera(2);
    camera->SetCameraSlerpSpeed(kRideSlerpSpeed);
  }
  if (eng::Rigidbody* body = rb.Get()) body->SetKinematic(true);
  finishing = false;
  pulling = false;
  const PlayerModel* shown = ShownModel(&stateMachine);
  // Read again on each entry, so the webs match the model selected now. With no model the prefab
  // is null, MakeWeb returns null, and the move still runs, only without web lines.
  webPrefab = shown ? shown->webCar : eng::Ref<Web>{};
  finishPosIndex = 0;
  pullTimer = 0;
  timeChanged_ = false;
  rideSpot_ = kRideSpot;
  // Interpolation would place the transform between physics steps and compete with HoldOnCar,
  // which writes the position itself; ExitState turns it back on.
  if (eng::Rigidbody* body = rb.Get()) body->SetInterpolation(eng::RigidbodyInterpolation::None);
  eng::Transform* point = carTransform.Get();
  // Must be set before the HoldOnCar call below, which does nothing while onCar_ is false.
  onCar_ = point != nullptr;
  HoldOnCar();
  if (eng::Transform* m = model.Get(); m && point) {
    modelTurn_.Kill();
    modelTurn_ = eng::Tween::Rotate(*m, point->rotation(), kModelTurnSeconds);
  }
  if (IStopCarHud* prompt = AttackPrompt(world())) prompt->ShowAttack();
  // Off the zip layer, so the zip search does not offer the car he stands on.
  SetLayer(point, "NoRender");
  if (ICarZipPrompt* prompt = CarZipPrompt()) prompt->HideZip();
  SetSmoothing(stateMachine, false);
  // The car is looked up among the zip point's parents. If none is found, car stays null and the
  // next UpdateState sends the hero to the walk state.
  car = point ? point->gameObject().GetComponentInParent<RacingCar>(true) : nullptr;
  if (RacingCar* ridden = car.Get()) {
    if (eng::OffScreenTarget* marker = ridden->target.Get()) marker->SetEnabled(false);
  }
}

// Copies the buttons into members for UpdateState to read; without an input manager the previous
// values stay.
void CarIdle::GetInput() {
  const InputManager* input = InputManager::instance(world());
  if (!input) return;
  jump = input->jump;
  swing = input->swing;
  attack = input->attack;
  dodge = input->dodge;
}

void CarIdle::UpdateState() {
  Locomotion::UpdateState();
  // The base update may have switched state, and ExitState would then have run; going on would
  // steer the car and move the hero for a ride that is over.
  if (!IsCurrent()) return;
  RacingCar* ridden = car.Get();
  if (!ridden || !carTransform) {
    // The car was destroyed under him: he walks on from where it was.
    Change(&StatesRef::walk);
    return;
  }
  // Braking needs both the Pull event and the attack button, so releasing the button lets go of
  // the brake for that frame.
  if (finishing) {
    if (pulling && attack) {
      ridden->Decelarate();
    } else {
      ridden->NotDecelarate();
    }
    // Counts from the start of the finishing move, not from the Pull event, so the clip's lead-in
    // uses up part of pullTimeLimit. The limit is tested before the speed: if both are met in one
    // frame, the car escapes.
    pullTimer += eng::Time::deltaTime(world());
    if (pullTimer > pullTimeLimit) {
      ridden->speed = ridden->baseSpeed;
      ridden->NotDecelarate();
      ridden->escaped = true;
      Change(&StatesRef::landFallDam);
      return;
    }
    if (ridden->speed <= kStoppedSpeed) {
      ridden->Stop();
      Change(&StatesRef::walk);
      return;
    }
  } else {
    rideSpot_ = kRideSpot;
  }
  HoldOnCar();

  // Jump wins over swing, and both return at once. Attack does not return, so attack and dodge in
  // the same frame start the finishing move and then dodge out of it, leaving ExitState to clear
  // it.
  if (jump) {
    Change(&StatesRef::jump);
    return;
  }
  if (swing) {
    const eng::Transform* m = model.Get();
    const eng::Vec3 ahead = m ? m->position() + m->forward() * kLeapAhead : transform().position();
    // The ray starts 10 m in front of the model and reaches 20 m down. With the model and hero at
    // height 95 it covers 95 to 75: nothing hit there means a leap, while a roof at 80 means a
    // plain jump. At a height of exactly 90 it is a jump too, since the test is strict.
    const bool gapBelow = !eng::Physics::Raycast(world(), ahead, eng::Vec3::down, kLeapProbe);
    if (gapBelow && transform().position().y > kLeapHeight) {
      const eng::Transform* view = orientation.Get();
      eng::Vec3 forward = view ? view->forward() : eng::Vec3::forward;
      // Dropping the vertical part keeps the push level, so looking up or down does not tilt the
      // leap.
      forward = eng::Vec3{forward.x, 0, forward.z}.Normalized();
      // The body is kinematic until this state has been left: the leap is given after.
      if (Change(&StatesRef::cornerJump)) {
        if (eng::Rigidbody* body = rb.Get())
          body->AddForce(forward * kLeapImpulse, eng::ForceMode::Impulse);
      }
    } else {
      Change(&StatesRef::jump);
    }
    return;
  }
  if (attack && !finishing) {
    finishing = true;
    Play(finishAnim, true);
  }
  if (dodge) {
    const StateMachineController* machine = fsm.Get();
    ICombatHub* combat = machine ? machine->CombatHub() : nullptr;
    if (combat) Change(combat->DodgeState());
  }
}

void CarIdle::FixedUpdateState() {
  // Uses one entry of pos per fixed step, so the length of the list sets how long the shift takes:
  // 50 entries last 50 steps. After the last entry, or with an empty list, rideSpot_ keeps its
  // value, because UpdateState resets it only while finishing is false.
  if (finishing && finishPosIndex < static_cast<int>(pos.size())) {
    rideSpot_ = pos[static_cast<std::size_t>(finishPosIndex++)];
  }
  HoldOnCar();
}

void CarIdle::HoldOnCar() {
  const eng::Transform* point = carTransform.Get();
  StateMachineController* machine = fsm.Get();
  if (!point || !machine || !onCar_) return;
  const eng::Vec3 at = point->TransformPoint(rideSpot_);
  // The machine's transform and the rigidbody get the same point, so that the physics body does
  // not hold an older position than the one shown.
  machine->transform().SetPosition(at);
  if (eng::Rigidbody* body = rb.Get()) body->SetPosition(at);
  if (eng::Transform* m = model.Get()) {
    m->SetLocalPosition({});
    // While the entry turn is running, the tween owns the model's rotation; writing it here as
    // well would cancel the turn.
    if (!modelTurn_.IsActive()) m->SetRotation(point->rotation());
  }
}

void CarIdle::ExitState() {
  Locomotion::ExitState();
  // The webs are separate objects created by MakeWeb, so nothing else here removes them when the
  // move is cut short. Clearing each reference keeps a later ride from touching an old web.
  for (eng::Ref<Web>* line : {&webHold1, &webHold2, &webThrow}) {
    if (Web* web = line->Get()) world().Destroy(web->gameObject());
    *line = nullptr;
  }
  StateMachineController* machine = fsm.Get();
  if (CameraController* camera = CameraOf(machine)) {
    camera->SetCustomFOV(-1);
    camera->SetCamera(0);
    camera->SetCameraSlerpSpeed(kWalkSlerpSpeed);
  }
  if (eng::Rigidbody* body = rb.Get()) {
    // Has to be undone for the next state to move by forces; the swing leap adds its impulse right
    // after this exit.
    body->SetKinematic(false);
    body->SetInterpolation(eng::RigidbodyInterpolation::Interpolate);
  }
  onCar_ = false;
  if (VFXManager* effects = EffectsOf(machine)) effects->PlayFeetPullCarEffect(false);
  SetLayer(carTransform.Get(), "ZipPoint");
  if (IStopCarHud* prompt = AttackPrompt(world())) prompt->HideAttack();
  if (machine) SetSmoothing(*machine, true);
  if (RacingCar* ridden = car.Get()) {
    if (eng::OffScreenTarget* marker = ridden->target.Get()) marker->SetEnabled(true);
    // Off the car in mid-brake (a jump, a dodge): nobody holds the brake any more, so its
    // looping squeal and smoke end with the ride instead of running on with the car.
    if (pulling) ridden->NotDecelarate();
  }
  // Leaving before the move ended (a jump, a dodge, the car gone) must not leave the world slow.
  if (timeChanged_) SetExpectedTimeScale(1);
  timeChanged_ = false;
  // A turn still running would go on rotating the model under the next state.
  modelTurn_.Kill();
  finishing = false;
  pulling = false;
}

void CarIdle::Play(const eng::ClipTransition& clip, bool withEvents) {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (!player || !clip.HasClip()) return;
  eng::AnimState state = player->Play(clip);
  if (!withEvents) return;
  // The handlers hold a reference instead of a bare pointer, since the clip may outlive this
  // state. One that fires after the state is destroyed or left does nothing.
  const eng::Ref<CarIdle> self = this;
  auto on = [&state, self](const char* name, void (CarIdle::*operation)()) {
    state.SetEventHandler(name, [self, operation](const eng::ClipEvent&) {
      CarIdle* ride = self.Get();
      if (ride && ride->IsCurrent()) (ride->*operation)();
    });
  };
  on("WebLeft", &CarIdle::WebLeft);
  on("WebRight", &CarIdle::WebRight);
  on("Pull", &CarIdle::Pull);
  on("WebYoink", &CarIdle::WebYoink);
  on("SlowTime", &CarIdle::SlowTime);
  on("Yoink", &CarIdle::Yoink);
  on("StopYoink", &CarIdle::StopYoink);
}

// Returns null without a prefab or an attachment point, which callers simply store. The side, hand
// and end point are filled in before the copy is activated, so a prefab saved inactive wakes with
// them already set.
Web* CarIdle::MakeWeb(HandSide side, eng::Transform* to) {
  Web* prefab = webPrefab.Get();
  if (!prefab || !to) return nullptr;
  eng::GameObject& copy =
      eng::Templates::Instantiate(prefab->gameObject(), to->position(), eng::Quat::identity);
  Web* web = copy.GetComponent<Web>();
  if (web) {
    web->side = side;
    if (const PlayerModel* shown = ShownModel(fsm.Get())) {
      web->webShooterTransform = side == HandSide::Left ? shown->leftHand : shown->rightHand;
    }
    web->zipPoint = to;
  }
  if (!copy.activeSelf()) copy.SetActive(true);
  if (SFXManager* sounds = fsm ? fsm->GetSFXManager() : nullptr) sounds->PlaySwingSound();
  return web;
}

void CarIdle::WebLeft() {
  RacingCar* ridden = car.Get();
  webHold1 = MakeWeb(HandSide::Left, ridden ? ridden->leftWebPoint.Get() : nullptr);
}

void CarIdle::WebRight() {
  RacingCar* ridden = car.Get();
  webHold2 = MakeWeb(HandSide::Right, ridden ? ridden->rightWebPoint.Get() : nullptr);
}

void CarIdle::Pull() {
  StateMachineController* machine = fsm.Get();
  if (VFXManager* effects = EffectsOf(machine)) effects->PlayFeetPullCarEffect(true);
  if (CameraController* camera = CameraOf(machine)) camera->SetCustomFOV(kPullFov);
  pulling = true;
}

void CarIdle::WebYoink() {
  SetFinishTimeScale(kYoinkTimeScale);
  RacingCar* ridden = car.Get();
  webThrow = MakeWeb(HandSide::Right, ridden ? ridden->bodyWebPoint.Get() : nullptr);
}

void CarIdle::SlowTime() { SetFinishTimeScale(kSlowTimeScale); }

void CarIdle::Yoink() {
  if (RacingCar* ridden = car.Get()) ridden->Yoink();
  SetFinishTimeScale(1);
  if (SFXManager* sounds = fsm ? fsm->GetSFXManager() : nullptr) sounds->PlayAttackSound(false);
}

void CarIdle::StopYoink() {
  if (Web* web = webThrow.Get()) world().Destroy(web->gameObject());
  webThrow = nullptr;
}

// Any scale other than 1 marks time as changed, so 0.2 from SlowTime is undone by ExitState unless
// Yoink has already returned it to 1.
void CarIdle::SetFinishTimeScale(float scale) {
  SetExpectedTimeScale(scale);
  timeChanged_ = scale != 1;
}

}  // namespace game

SF_REGISTER(game::CarIdle, "Game.CarIdle", SF_BASES(game::Locomotion));
