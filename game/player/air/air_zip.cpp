/*
 * Plays one randomly drawn clip as a mid-air burst whose events do the work: a shot places a web
 * line and a marker, and Pull removes them and launches the hero. Meanwhile UpdateState looks for
 * a reason to leave, first landing, then the gadget, then a zip. A shot that hits, Pull and
 * ExitState all go through RemoveWeb, so the previous shot's pair is cleared before anything new
 * begins. The body's drag is changed at entry and by Pull, and ExitState sets it to 0.
 */
#include "game/player/air/air_zip.h"

#include <algorithm>

#include "engine/anim/anim_state.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/car_zip.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/web/web.h"

namespace game {

namespace {

PlayerModel* ShownModel(const StateMachineController& machine) {
  const PlayerData* data = machine.playerData.Get();
  return data ? data->selectedModel.Get() : nullptr;
}

}  // namespace

void AirZip::EnterState(StateMachineController& stateMachine) {
  Locomotion::EnterState(stateMachine);
  eng::AnimState clip = air::PlayRandom(*this, anims.items);
  if (clip) {
    clip.SetEndCallback([this] {
      if (!air::IsCurrent(*this) || !fsm) return;
      fsm->ChangeState(statesRef ? statesRef->fall.Get() : nullptr);
    });
    clip.SetEventHandler("ShootWebL", [this](const eng::ClipEvent&) { ShootWebL(); });
    clip.SetEventHandler("ShootWebR", [this](const eng::ClipEvent&) { ShootWebR(); });
    clip.SetEventHandler("Pull", [this](const eng::ClipEvent&) { Pull(); });
  }
  TurnToCamera();
  const PlayerModel* shown = ShownModel(stateMachine);
  // Taken anew at each entry, so a change of the selected model brings its own web; without a
  // model the shots draw no line.
  webPrefab = shown ? shown->webSlingShot : eng::Ref<Web>{};
  // Lowers the drag by 1 but not below 0: 1.5 becomes 0.5 and 0.4 becomes 0.
  if (eng::Rigidbody* body = rb.Get(); body && body->drag() > 0) {
    body->SetDrag(std::max(body->drag() - 1, 0.0f));
  }
}

void AirZip::TurnToCamera() {
  const PlayerData* data = fsm ? fsm->playerData.Get() : nullptr;
  const eng::Transform* view = data ? data->orientation.Get() : nullptr;
  eng::Transform* m = model.Get();
  if (!view || !m) return;
  const eng::Vec3 flat = air::FlatUnit(view->forward());
  // FlatUnit gives length 1 or zero. Zero means the camera looks straight up or down, and the
  // model then keeps its facing.
  if (flat.SqrMagnitude() < 1e-10f) return;
  turn_ = eng::Tween::Rotate(*m, eng::Quat::LookRotation(flat, eng::Vec3::up), kTurnTime);
}

void AirZip::GetInput() {
  Locomotion::GetInput();
  const InputManager* input = InputManager::instance(world());
  // Without an input manager this turns false, unlike AirButtons, which keeps its last copy.
  glide = input && input->gadget;
}

void AirZip::UpdateState() {
  StateMachineController* machine = fsm.Get();
  if (!machine) return;
  GetInput();
  GroundCheck();
  // Each hand-over ends this frame's work: the rest would act for a state already left (a car
  // zip's slow motion started after the landing would never be undone).
  if (grounded) {
    machine->ChangeState(statesRef ? statesRef->land.Get() : nullptr);
    // If the change was refused this state is still current and the frame goes on.
    if (!air::IsCurrent(*this)) return;
  }
  if (canZip) {
    zipPoint = FindZipPoint();
  } else {
    // Cleared so that no point from an earlier frame remains while zipping is not allowed.
    zipPoint = {};
    zipPointTransform = nullptr;
  }
  if (glide && air::GadgetTest(*this)) return;
  TrackCarZip();
  // Stays last, so nothing in this frame runs after a hand-over to the zip.
  HandOverToZip(*machine);
}

// The hands aim 0.05 of the view's width either side of the centre. With the spread of 0.05 the
// left shot falls between 0.40 and 0.50 and the right between 0.50 and 0.60, so they do not cross.
void AirZip::ShootWebL() { Shoot(0.45f, HandSide::Left); }
void AirZip::ShootWebR() { Shoot(0.55f, HandSide::Right); }

void AirZip::Shoot(float viewportX, HandSide side) {
  const eng::Camera* camera = eng::Camera::main(world());
  StateMachineController* machine = fsm.Get();
  if (!camera || !machine) return;
  eng::Random& random = world().random();
  const float r1 = random.Range(-kShotSpread, kShotSpread);
  const float r2 = random.Range(-kShotSpread, kShotSpread);
  eng::RaycastHit hit;
  // A miss returns before RemoveWeb, so the previous line stays and no sound plays.
  if (!eng::Physics::Raycast(world(), camera->ViewportPointToRay({viewportX + r1, 0.5f + r2}), hit,
                             kShotReach)) {
    return;
  }
  RemoveWeb();
  const PlayerModel* shown = ShownModel(*machine);
  if (Web* prefab = webPrefab.Get()) {
    eng::GameObject& copy =
        eng::Templates::Instantiate(prefab->gameObject(), hit.point, eng::Quat::identity);
    copy.SetActive(true);
    if (Web* line = copy.GetComponent<Web>()) {
      line->side = side;
      if (shown) {
        line->webShooterTransform =
            side == HandSide::Left ? shown->leftHandIndex1 : shown->rightHandIndex1;
      }
      web = line;
    }
  }
  if (zipPosPrefab) {
    zipPos = eng::Templates::Instantiate(world(), zipPosPrefab, hit.point, eng::Quat::identity);
  }
  // Links the line to its marker only when both exist, as either prefab may be unset.
  if (Web* line = web.Get(); line && zipPos) line->zipPoint = &zipPos->transform();
  if (SFXManager* sound = air::Sound(*this)) sound->PlaySwingSound();
}

// Clearing both references makes a repeated call harmless, as when ExitState follows Pull.
void AirZip::RemoveWeb() {
  if (Web* line = web.Get()) world().Destroy(line->gameObject());
  if (eng::GameObject* marker = zipPos.Get()) world().Destroy(*marker);
  web = nullptr;
  zipPos = nullptr;
}

void AirZip::Pull() {
  RemoveWeb();
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  body->SetDrag(kPullDrag);
  const eng::Vec3 v = body->velocity();
  // Drops the vertical speed first, so a fall does not carry into the burst: (6, -20, 3) becomes
  // (6, 0, 3).
  body->SetVelocity({v.x, 0, v.z});
  const PlayerData* data = fsm ? fsm->playerData.Get() : nullptr;
  if (const eng::Transform* view = data ? data->orientation.Get() : nullptr) {
    // The forward is flattened but not brought back to length 1, so a steep view weakens the pull:
    // looking 60 degrees down leaves half, 75 of 150.
    body->AddForce(air::Flat(view->forward()) * kPullImpulse, eng::ForceMode::Impulse);
  }
}

void AirZip::CollisionEnter(const eng::Collision& collision) {
  // True selects the catch without a probe, for walls within 1 degree of vertical.
  air::WallCatch(*this, collision, true);
}

void AirZip::ExitState() {
  Locomotion::ExitState();
  // Otherwise the tween could go on turning the model under the next state.
  turn_.Kill();
  if (eng::Rigidbody* body = rb.Get()) body->SetDrag(0);
  // Needed when the state is left between a shot and its Pull, for example by landing.
  RemoveWeb();
}

}  // namespace game

SF_REGISTER(game::AirZip, "Game.AirZip", SF_BASES(game::Locomotion));
// The names match the clip events hooked in EnterState; keep the two in step.
SF_OPERATIONS(game::AirZip, eng::Component, eng::op("ShootWebL", &game::AirZip::ShootWebL),
              eng::op("ShootWebR", &game::AirZip::ShootWebR), eng::op("Pull", &game::AirZip::Pull))
