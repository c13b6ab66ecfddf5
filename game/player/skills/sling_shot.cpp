/*
 * Runs the slingshot move: the hero shoots a web line from each hand, holds, is launched forward
 * and up, and flies until another state takes over. Clip ends drive the phases Start, Hold, Launch
 * and Fly through OnClipEnd, and clip events fire the two web shots. Meanwhile UpdateState looks
 * for a jump, gadget or swing, and CollisionEnter for a wall to climb. Launch hands the props
 * switch to PropsCollisionGuard, which outlasts this state, whereas ExitState removes the webs,
 * the turn and the root motion.
 */
#include "game/player/skills/sling_shot.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/game_config.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/skill_state_info.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "game/player/skills/props_collision_guard.h"
#include "game/player/skills/skill_scene.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/web/web.h"

namespace game {

namespace {

constexpr float kRayHeight = 0.5f;
constexpr float kRaySpread = 0.2f;
constexpr float kLeftX = 0.75f;
constexpr float kRightX = 0.25f;
// The left hand thus aims between 0.65 and 0.95 of the screen's width, the right between 0.05 and
// 0.35.
constexpr float kInnerSpread = 0.1f;  // toward the screen's middle a line strays less
constexpr float kOuterSpread = 0.2f;
constexpr int kSwingCamera = 1;
constexpr int kLaunchAngle = 2;
constexpr int kFlightAngle = 0;
const eng::Vec3 kLaunchDamping{0, 0, 0.2f};

}  // namespace

void SlingShot::EnterState(StateMachineController& stateMachine) {
  SkillStateBase::EnterState(stateMachine);
  // The state object is entered again and again, so what the last run left must be reset, above
  // all the launch flag that ExitState reads.
  launched_ = false;
  swing = false;
  glide = false;
  const PlayerData* data = stateMachine.playerData.Get();
  const eng::Transform* view = data ? data->orientation.Get() : nullptr;
  if (eng::Transform* m = model.Get(); m && view) {
    const eng::Vec3 f = view->forward();
    const eng::Vec3 flat{f.x, 0, f.z};
    // A view pointing straight up or down has no flat direction to turn to, so the model keeps its
    // facing.
    if (flat.SqrMagnitude() > 1e-10f) {
      // An earlier turn still running would fight the new one over the same rotation.
      turn_.Kill();
      turn_ = eng::Tween::Rotate(*m, eng::Quat::LookRotation(flat, eng::Vec3::up), kTurnSeconds);
    }
  }
  phase = SlingShotPhase::Start;
  const PlayerModel* shown = skills::ShownModel(&stateMachine);
  webPrefab = shown ? shown->webSlingShot : eng::Ref<Web>{};
  SetRootMotion(true);
  Play(slingShotAnimStart);
}

void SlingShot::Play(const eng::ClipTransition& clip) {
  eng::AnimState state = PlayClip(clip);
  const eng::Ref<SlingShot> self = this;
  // The handlers hold a reference and not a bare pointer, and act only while this state is the
  // current one. An event from a clip that is still fading out after the state was left, or after
  // the object is gone, therefore shoots nothing.
  auto live = [self]() -> SlingShot* {
    SlingShot* s = self.Get();
    return s && s->fsm && s->fsm->GetCurrentState() == s ? s : nullptr;
  };
  state.SetEventHandler("ShootWebL", [live](const eng::ClipEvent&) {
    if (SlingShot* s = live()) s->ShootWebL();
  });
  state.SetEventHandler("ShootWebR", [live](const eng::ClipEvent&) {
    if (SlingShot* s = live()) s->ShootWebR();
  });
}

void SlingShot::SetRootMotion(bool on) {
  // Remembered so that ExitState switches root motion off only if it is still on.
  rootMotion_ = on;
  if (PlayerModel* shown = skills::ShownModel(fsm.Get())) shown->EnableRootMotion(on);
}

void SlingShot::ShootWebL() {
  eng::Random& random = world().random();
  Shoot(HandSide::Left, kLeftX + random.Range(-kInnerSpread, kOuterSpread));
}

void SlingShot::ShootWebR() {
  eng::Random& random = world().random();
  Shoot(HandSide::Right, kRightX + random.Range(-kOuterSpread, kInnerSpread));
}

void SlingShot::Shoot(HandSide side, float viewportX) {
  const eng::Camera* camera = eng::Camera::main(world());
  if (!camera) return;
  const float viewportY = kRayHeight + world().random().Range(-kRaySpread, kRaySpread);
  eng::RaycastHit hit;
  // A ray that hits nothing within reach returns before the cleanup below, so an earlier line from
  // that hand stays.
  if (!eng::Physics::Raycast(world(), camera->ViewportPointToRay({viewportX, viewportY}), hit,
                             kShotReach)) {
    return;
  }
  eng::Ref<Web>& line = side == HandSide::Left ? webL : webR;
  eng::Ref<eng::GameObject>& marker = side == HandSide::Left ? zipPosL : zipPosR;
  // A second shot from the same hand replaces its line rather than leaving one behind.
  if (Web* old = line.Get()) world().Destroy(old->gameObject());
  if (eng::GameObject* old = marker.Get()) world().Destroy(*old);
  // Cleared before the new objects are made, so that a missing prefab leaves null here and not a
  // reference to a destroyed line.
  line = nullptr;
  marker = nullptr;
  if (zipPosPrefab) {
    marker = eng::Templates::Instantiate(world(), zipPosPrefab, hit.point, eng::Quat::identity);
  }
  const PlayerModel* shown = skills::ShownModel(fsm.Get());
  if (Web* prefab = webPrefab.Get()) {
    eng::GameObject& copy =
        eng::Templates::Instantiate(prefab->gameObject(), hit.point, eng::Quat::identity);
    if (Web* web = copy.GetComponent<Web>()) {
      web->side = side;
      if (shown) {
        web->webShooterTransform =
            side == HandSide::Left ? shown->leftHandIndex1 : shown->rightHandIndex1;
      }
      if (eng::GameObject* m = marker.Get()) web->zipPoint = &m->transform();
      line = web;
    }
    // Activated last, so a copy of an inactive prefab already has its side, hand and end point
    // when it wakes.
    if (!copy.activeSelf()) copy.SetActive(true);
  }
  if (SFXManager* sfx = skills::Sound(fsm.Get())) sfx->PlaySwingSound();
}

void SlingShot::DestroyWebs() {
  if (Web* line = webL.Get()) world().Destroy(line->gameObject());
  if (Web* line = webR.Get()) world().Destroy(line->gameObject());
  if (eng::GameObject* marker = zipPosL.Get()) world().Destroy(*marker);
  if (eng::GameObject* marker = zipPosR.Get()) world().Destroy(*marker);
  webL = nullptr;
  webR = nullptr;
  zipPosL = nullptr;
  zipPosR = nullptr;
}

void SlingShot::OnClipEnd() {
  CameraController* camera = skills::Camera(fsm.Get());
  switch (phase) {
    case SlingShotPhase::Start:
      // Only the Start clip moves the hero by root motion; from the hold on, the body is moved by
      // physics.
      SetRootMotion(false);
      phase = SlingShotPhase::Hold;
      Play(slingShotAnimHold);
      break;
    case SlingShotPhase::Hold:
      // The push comes at the end of the hold clip, before the launch clip begins.
      Launch();
      phase = SlingShotPhase::Launch;
      Play(slingShotAnimLaunch);
      break;
    case SlingShotPhase::Launch:
      phase = SlingShotPhase::Fly;
      if (camera) {
        camera->SetDamping(eng::Vec3::zero, false);
        camera->SetCameraDefault(kFlightAngle);
      }
      Play(slingShotAnimFly);
      break;
    case SlingShotPhase::Fly:
      // A flight that nothing interrupts ends in the slingshot dive when the fly clip runs out.
      if (fsm) fsm->ChangeState(statesRef ? statesRef->diveSlingShot.Get() : nullptr);
      break;
  }
}

void SlingShot::Launch() {
  if (StateMachineController* machine = fsm.Get()) {
    // Props are switched off before the impulse, so the hero does not catch on one as he takes
    // off.
    PropsCollisionGuard::Of(*machine).BeginFlight();
    launched_ = true;
  }
  DestroyWebs();
  if (SFXManager* sfx = skills::Sound(fsm.Get())) sfx->PlayWindAmbient(true);
  if (eng::Rigidbody* body = rb.Get()) {
    // Drag starts at zero so the impulse acts in full; UpdateState then eases it toward the flight
    // value.
    body->SetDrag(0);
    const eng::Transform* m = model.Get();
    // The push follows the model, which EnterState turned to the view; the state's own transform
    // is only a fallback.
    const eng::Vec3 forward = m ? m->forward() : transform().forward();
    body->AddForce((forward * kForwardPush + eng::Vec3::up * kUpPush) * kPushScale,
                   eng::ForceMode::Impulse);
  }
  if (CameraController* camera = skills::Camera(fsm.Get())) {
    camera->SetCamera(kSwingCamera);
    camera->SetDamping(kLaunchDamping, true);
    camera->SetCameraDefault(kLaunchAngle);
  }
}

void SlingShot::UpdateState() {
  Attack::UpdateState();
  const InputManager* input = InputManager::instance(world());
  swing = input && input->swing;
  glide = input && input->gadget;
  if (!fsm) return;
  // Until the hero is airborne, swing means a jump, and the gadget input is read but not acted on.
  if (!Airborne()) {
    if (swing) fsm->ChangeState(statesRef ? statesRef->jump.Get() : nullptr);
    return;
  }
  if (eng::Rigidbody* body = rb.Get()) {
    // The share of the gap closed grows with the frame time, and the clamp makes a very long frame
    // land on the flight drag instead of passing it.
    const float k = std::clamp(kDragRate * eng::Time::deltaTime(world()), 0.0f, 1.0f);
    body->SetDrag(body->drag() + (kFlightDrag - body->drag()) * k);
  }
  // After a take-over the body belongs to the next state, so this one must add no more force.
  if (TakeOver()) return;
  // Earlier phases get no extra pull, which lets the launch rise before the added gravity bends
  // the path down.
  if (phase == SlingShotPhase::Fly) ApplyGravity();
}

bool SlingShot::TakeOver() {
  CombatManager* hub = combatManager.Get();
  // The gadget is tried before the swing: with both pressed, a gadget usable in the air wins and
  // no energy is spent. One that is limited to the ground, or gives no gadget info, falls through
  // to the swing check.
  if (glide && hub) {
    PlayerStateBase* gadget = hub->GetGadgetState();
    const auto* info = dynamic_cast<const IGadgetStateInfo*>(gadget);
    if (info && !info->OnlyGround()) {
      fsm->ChangeState(gadget);
      return true;
    }
  }
  if (!swing) return false;
  UserData* save = SceneUserData(world());
  const GameConfig* config = SceneGameConfig(world());
  // A scene without a config charges the default cost of a fresh GameConfig.
  const int cost = config ? config->swingEnergyCost : GameConfig{}.swingEnergyCost;
  // Energy is taken as the last condition, so a refused swing costs nothing.
  if (!save || !save->ConsumeEnergy(cost)) return false;
  fsm->ChangeState(statesRef ? statesRef->swing.Get() : nullptr);
  return true;
}

void SlingShot::ApplyGravity() {
  if (eng::Rigidbody* body = rb.Get()) {
    // Applied as an acceleration, so the pull does not depend on the body's mass.
    body->AddForce({0, -gravity, 0}, eng::ForceMode::Acceleration);
  }
}

void SlingShot::CollisionEnter(const eng::Collision& collision) {
  StateMachineController* machine = fsm.Get();
  // Contacts count only in the air; on the ground, touching a wall must not start a climb.
  if (!Airborne() || !machine || collision.contactCount <= 0 || !collision.gameObject) return;
  const PlayerData* data = machine->playerData.Get();
  if (!data || !data->climbableLayer.Contains(collision.gameObject->layer())) return;
  // The contact normal points out of the surface, so its negative points into the wall, and the
  // climb state finds it on the machine.
  machine->customVectorForClimb = -collision.contact.normal;
  const eng::Vec3 into = machine->customVectorForClimb;
  // A zero normal has no angle to measure.
  if (into.SqrMagnitude() < 1e-12f) return;
  // An upright wall gives 90 degrees to up, a difference of 0, and passes. A level floor gives
  // 180, a difference of 90, and a wall leaning by 10 degrees differs by 10, so the slack sets how
  // far from upright a surface may be.
  if (std::fabs(eng::Vec3::Angle(into, eng::Vec3::up) - 90) < kClimbSlack) {
    machine->ChangeState(statesRef ? statesRef->climb.Get() : nullptr);
  }
}

void SlingShot::ExitState() {
  SkillStateBase::ExitState();
  // A turn left running would go on rotating the model under the next state.
  turn_.Kill();
  DestroyWebs();
  if (rootMotion_) SetRootMotion(false);
  // Before the launch nothing turned the props off; a flight keeps them off until it ends.
  if (!launched_) {
    if (StateMachineController* machine = fsm.Get()) {
      // Looked up directly and not through Of, which would create a guard just to ask it. The call
      // matters only when an earlier flight is still pending as this move is cut short.
      if (PropsCollisionGuard* guard = machine->GetComponent<PropsCollisionGuard>()) {
        guard->RestorePropsCollision();
      }
    }
  }
}

}  // namespace game

SF_REGISTER(game::SlingShot, "Game.SlingShot", SF_BASES(game::SkillStateBase));
SF_OPERATIONS(game::SlingShot, game::Attack, eng::op("ShootWebL", &game::SlingShot::ShootWebL),
              eng::op("ShootWebR", &game::SlingShot::ShootWebR))
