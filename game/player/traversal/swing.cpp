/*
 * Runs one swing from entry to exit: EnterState places a pivot marker, hangs the hero from it with
 * a spring joint and starts a clip whose event later calls ShootRope to show the web. Each update
 * reads input, steers the joint's anchor, advances the loop and then tests for an exit or a
 * landing; physics steps add gravity and late updates turn the model. The physical pivot is
 * derived from originalAttachPoint, while attachPoint is the marker the visible rope and the model
 * follow. ExitState must undo what entry and the swing changed outside this object: camera lock,
 * props collision, hand layers and haptics.
 */
#include "game/player/traversal/swing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/liveops/tracker_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "game/player/states/handover_targets.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/traversal/swing_rules.h"
#include "game/player/traversal/traversal_math.h"
#include "game/player/traversal/wall_catch.h"
#include "platform/haptics/haptics.h"

namespace game {

using traversal::Clamp01;
using traversal::FlatUnit;

namespace {

// Held as a service of the world, so the count is shared by the Swing instances in that world and
// outlives a single swing.
struct SwingTally {
  explicit SwingTally(eng::World&) {}
  int entries = 0;
};

}  // namespace

int Swing::SwingCount(const eng::World& world) {
  // FindService lets a const world be asked without creating the tally; before the first swing the
  // answer is 0.
  const SwingTally* tally = world.FindService<SwingTally>();
  return tally ? tally->entries : 0;
}

namespace {

constexpr int kLeftHandLayer = 2;
constexpr int kRightHandLayer = 3;
constexpr float kHapticIntensity = 0.035f;
constexpr float kHapticSharpness = 0.06f;
constexpr float kHapticSeconds = 10;
constexpr int kSwingsPerReport = 5;
constexpr int kSwingAction = 1;  // the analytics' "_swing"

// Skills match by pointer, so the save must hold the same Skill object this state refers to. A
// missing skill or save counts as locked.
bool HasSkill(const eng::World& world, const Skill* skill) {
  const UserData* save = SceneUserData(world);
  if (!skill || !save) return false;
  return std::find(save->unlockedSkills.begin(), save->unlockedSkills.end(), skill) !=
         save->unlockedSkills.end();
}

// The controller holds the camera under a more general type; the result is null when it is unset
// or of another class, so callers test it.
CameraController* Camera(const StateMachineController* m) {
  return m ? dynamic_cast<CameraController*>(m->cameraController.Get()) : nullptr;
}

SFXManager* Sounds(const StateMachineController* m) {
  return m ? dynamic_cast<SFXManager*>(m->sfxManager.Get()) : nullptr;
}

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

eng::GameObject* ObjectOf(const eng::Ref<eng::Component>& component) {
  eng::Component* c = component.Get();
  return c ? &c->gameObject() : nullptr;
}

}  // namespace

void Swing::Awake() {
  PlayerStateBase::Awake();
  canBeStaggered = true;
}

// The order matters. Height, ground layer and orientation must be copied before PlaceAttachPoint,
// which probes the ground and looks ahead with them, and the marker must exist before AttachJoint
// measures the rope to it.
void Swing::EnterState(StateMachineController& stateMachine) {
  PlayerStateBase::EnterState(stateMachine);
  if (const PlayerData* data = stateMachine.playerData.Get()) {
    playerHeight = data->playerHeight;
    groundLayer = data->groundLayer;
    orientation = data->orientation;
  }
  TakeModelParts();
  PlaceAttachPoint();
  PlayStartClip();
  AttachJoint();
  // Recorded before ShootRope shifts the marker, so steering and the height tests work from the
  // unshifted pivot.
  originalAttachPoint = attachPoint ? attachPoint->position() : eng::Vec3{};
  if (eng::Rigidbody* body = rb.Get()) {
    const eng::Vec3 v = body->velocity();
    const float speed = v.Magnitude();
    // The push goes along the current motion; a hero nearly at rest has no direction to push in,
    // and dividing by that speed would blow up.
    if (speed > traversal::kTinyLength) {
      body->AddForce(v * (kEntryImpulse / speed), eng::ForceMode::Impulse);
    }
  }
  canRelease = false;
  ropeShooted = false;
  release = false;
  Invoke("EnableRelease", kReleaseDelay);
  if (CameraController* camera = Camera(&stateMachine)) camera->SetCamera(1);
  const UserData* save = SceneUserData(world());
  // Remembered for the whole stay, so ExitState stops the haptics it started even if the setting
  // changes meanwhile.
  hapticOn_ = save && !save->vibrateOff && save->swingVibrate;
  if (hapticOn_) {
    platform::Haptics::Device(world()).PlayContinuous(kHapticIntensity, kHapticSharpness,
                                                      kHapticSeconds);
  }
  SetPropsCollision(false);
  int& entries = world().Service<SwingTally>().entries;
  // Stops at the largest int instead of overflowing. That value, 2147483647, leaves 2 when divided
  // by 5, so a full tally sends no further reports.
  if (entries < std::numeric_limits<int>::max()) ++entries;
  if (entries % kSwingsPerReport == 0) TrackerManager::SendCombatSystem(world(), kSwingAction);
}

// Read again on each entry, so a model chosen between two swings supplies its own hands and web.
// With no model the earlier references stay.
void Swing::TakeModelParts() {
  const StateMachineController* m = fsm.Get();
  const PlayerData* data = m ? m->playerData.Get() : nullptr;
  const PlayerModel* shown = data ? data->selectedModel.Get() : nullptr;
  if (!shown) return;
  webShooterTransformLeft = shown->leftHandIndex1;
  webShooterTransformRight = shown->rightHandIndex1;
  webHandVisualLeft = ObjectOf(shown->webHandEffectLeft);
  webHandVisualRight = ObjectOf(shown->webHandEffectRight);
  webPrefab = shown->swingWeb;
}

// A long look down that picks the anchor and the rope length, unlike GroundCheck, which decides
// landing. A height of 2 gives a ray of 1 + 10 = 11 units.
bool Swing::GroundBelow() const {
  return eng::Physics::Raycast(world(), transform().position(), eng::Vec3::down,
                               playerHeight * 0.5f + kGroundRayReach, groundLayer);
}

void Swing::PlaceAttachPoint() {
  const eng::Vec3 self = transform().position();
  eng::GameObject* marker = nullptr;
  if (attachPointVisual) {
    marker = eng::Templates::Instantiate(world(), attachPointVisual, self, eng::Quat::identity);
  }
  if (!marker) marker = &world().CreateGameObject("SwingAttachPoint");
  attachPoint = &marker->transform();
  // A loop in the previous stay leaves spinning set and the time limit at kLoopTime; both must be
  // reset here or the new swing would start as a loop.
  spinning = false;
  swingMaxTime = kSwingTime;
  // In open air at height 60 the offset is 50 ahead and 20 up, which puts the pivot at height 80.
  // Without an orientation the forward part is zero and the pivot sits straight above.
  const SwingAnchorOffset offset = SwingAnchorFor(GroundBelow(), self.y);
  const eng::Vec3 flat = orientation ? FlatUnit(orientation->forward()) : eng::Vec3{};
  attachPoint->SetPosition(self + flat * offset.forward + eng::Vec3::up * offset.height);
}

void Swing::PlayStartClip() {
  const int count = swingStartAnimations.size();
  selectedAnimation = count > 0 ? world().random().Range(0, count) : -1;
  // A preset index serves one swing only. It is cleared even when out of range: with 3 clips, an
  // index of 5 leaves the random choice standing and is then forgotten.
  if (predecideAnimationIndex >= 0) {
    if (predecideAnimationIndex < count) selectedAnimation = predecideAnimationIndex;
    predecideAnimationIndex = -1;
  }
  const CustomTransitionClip* start = SelectedStart();
  eng::AnimationPlayer* player = animPlayer.Get();
  if (!start || !player) return;
  startClip_ = player->Play(start->clip);
  startClip_.SetEventHandler("ShootRope", [this](const eng::ClipEvent&) { ShootRope(); });
}

// Limits are fractions of the starting distance. For 50 units and the default maxSpringRate of
// 0.8, the rope may range from 12.5 to 40, so it starts overstretched and pulls the hero in at
// once.
void Swing::AttachJoint() {
  StateMachineController* m = fsm.Get();
  if (!m || !attachPoint) return;
  eng::SpringJoint& j = m->gameObject().AddComponent<eng::SpringJoint>();
  j.SetAutoConfigureConnectedAnchor(false);
  j.SetConnectedAnchor(attachPoint->position());
  distanceFromPoint = eng::Vec3::Distance(m->transform().position(), attachPoint->position());
  j.SetMaxDistance(distanceFromPoint * maxSpringRate);
  j.SetMinDistance(distanceFromPoint * kMinSpringRate);
  j.SetSpring(springForce);
  j.SetDamper(springDamper);
  j.SetMassScale(kMassScale);
  joint = &j;
}

void Swing::ShootRope() {
  // The start clip may outlive the swing by a frame; a rope shot then would never be removed.
  StateMachineController* m = fsm.Get();
  if (!m || m->GetCurrentState() != this || ropeShooted) return;
  SFXManager* sounds = Sounds(m);
  if (sounds) sounds->PlaySwingSound();
  const CustomTransitionClip* start = SelectedStart();
  const bool left = start && start->isLeftArm;
  webShooterTransform = left ? webShooterTransformLeft : webShooterTransformRight;
  if (eng::AnimationPlayer* player = animPlayer.Get()) {
    eng::AnimLayer& hand = player->Layer(left ? kLeftHandLayer : kRightHandLayer);
    hand.SetMask(left ? leftHandAvatar : rightHandAvatar);
    const eng::ClipTransition& close = left ? leftHandClose : rightHandClose;
    if (close.HasClip()) hand.Play(close);
  }
  Show(left ? webHandVisualLeft : webHandVisualRight, true);
  // Only the marker moves, 5 to 15 units towards the side of the hand in use; the joint keeps
  // following originalAttachPoint. Up crossed with a forward of (0, 0, 1) gives (1, 0, 0), the
  // right side.
  if (attachPoint && orientation) {
    const eng::Vec3 right = traversal::SafeNormalized(
        eng::Vec3::Cross(eng::Vec3::up, FlatUnit(orientation->forward())));
    const float shift = world().random().Range(kMinRopeSideShift, kMaxRopeSideShift);
    attachPoint->SetPosition(attachPoint->position() + right * (left ? -shift : shift));
  }
  if (sounds) sounds->PlayWindAmbient(true);
  if (WebMultiLine* prefab = webPrefab.Get(); prefab && attachPoint) {
    eng::GameObject& copy = eng::Templates::Instantiate(
        prefab->gameObject(), transform().position(), eng::Quat::identity);
    copy.SetActive(true);
    if (WebMultiLine* line = copy.GetComponent<WebMultiLine>()) {
      line->side = HandSide::Left;
      line->zipPoint = attachPoint->position();
      line->webShooterTransform = webShooterTransform;
      // The loop may already have begun when the clip's event arrives, in which case the web needs
      // the long lifetime from the start.
      line->maxTimer = spinning ? kLoopTime : kSwingTime;
      web = line;
    } else {
      world().Destroy(copy);
    }
  }
  // Set even when no web could be made, so a repeated event does not replay the sound or shift the
  // marker again.
  ropeShooted = true;
}

eng::Transform* Swing::GetWebShooterTransform() const {
  const CustomTransitionClip* start = SelectedStart();
  return start && start->isLeftArm ? webShooterTransformLeft.Get() : webShooterTransformRight.Get();
}

eng::Vec3 Swing::AttachPoint() const {
  const eng::Transform* point = attachPoint.Get();
  return point ? point->position() : originalAttachPoint;
}

eng::Vec3 Swing::RopeHandPosition() const {
  const eng::Transform* hand = GetWebShooterTransform();
  return hand ? hand->position() : transform().position();
}

bool Swing::LoopUnlocked() const { return HasSkill(world(), loopDeloopSkillData); }

void Swing::UpdateState() {
  PlayerStateBase::UpdateState();
  GetInput();
  GroundCheck();
  Move();
  const bool loop = LoopUnlocked();
  // Must run before SwingOver, because entering the loop raises swingMaxTime and the time test
  // below should see the new limit.
  if (loop) UpdateLoop(eng::Time::deltaTime(world()));
  // Tested before landing, so a release in the same frame as touching ground takes the timed exit
  // rather than the land state. Both branches return, since after a change of state the rest of
  // the update belongs to a swing that has ended.
  if (SwingOver()) {
    EndSwing();
    return;
  }
  StateMachineController* m = fsm.Get();
  if (grounded && m && statesRef) {
    if (SFXManager* sounds = Sounds(m)) sounds->PlayWindAmbient(false);
    m->ChangeState(statesRef->land.Get());
    return;
  }
  // groundCheck is the editor's switch for shortening the rope; grounded is this frame's probe
  // result.
  if (groundCheck) UpdateRopeNearGround();
  if (ropeShooted && web && attachPoint) web->zipPoint = attachPoint->position();
  if (AchievementObserver* hub = SceneAchievements(world()); hub && m) {
    hub->onPlayerSwing.Raise(m->transform().position());
  }
}

// With a pivot at height 50 and the default ceiling of 80, a hero without the loop skill is let go
// on rising past 50, while one with it carries on until 80. A release made early is not lost: it
// counts once canRelease is set, if the button is still up.
bool Swing::SwingOver() const {
  const StateMachineController* m = fsm.Get();
  const float y = m ? m->transform().position().y : 0;
  if (release && canRelease) return true;
  if (y >= swingMaxHeight) return true;
  if (elapsedTime >= swingMaxTime) return true;
  return !LoopUnlocked() && y > originalAttachPoint.y;
}

void Swing::EndSwing() {
  StateMachineController* m = fsm.Get();
  if (!m || !statesRef) return;
  SFXManager* sounds = Sounds(m);
  switch (SwingExitFor(elapsedTime)) {
    case SwingExit::Fall:
      // The small forward push must be added before ChangeState, while this state still governs
      // the body.
      if (eng::Rigidbody* body = rb.Get(); body && orientation) {
        body->AddForce(FlatUnit(orientation->forward()) * kDropForce, eng::ForceMode::Force);
      }
      if (sounds) sounds->PlayWindAmbient(false);
      m->ChangeState(statesRef->fall.Get());
      return;
    case SwingExit::JumpLow:
      if (sounds) sounds->PlayWindAmbient(false);
      m->ChangeState(statesRef->jumpFromSwingLow.Get());
      return;
    case SwingExit::Jump: {
      if (sounds) sounds->PlayJumpFromSwingSound(1);
      PlayerStateBase* jump = statesRef->jumpFromSwing.Get();
      const CustomTransitionClip* start = SelectedStart();
      // The jump distance belongs to the start clip, so it is handed over before ChangeState, in
      // time for the jump's entry. A jump state without the interface is entered all the same.
      if (auto* target = dynamic_cast<IDesiredJumpTarget*>(jump); target && start) {
        target->SetDesiredJump(start->desiredJump);
      }
      m->ChangeState(jump);
      return;
    }
  }
}

void Swing::UpdateLoop(float dt) {
  StateMachineController* m = fsm.Get();
  if (!m) return;
  CameraController* camera = Camera(m);
  if (m->transform().position().y > originalAttachPoint.y) {
    // Passes once per stay: later frames above the pivot would otherwise add further locks and
    // restart the loop clip.
    if (camera && !lockedCamera_) {
      camera->lockAutoResetState.emplace_back(this);
      lockedCamera_ = true;
      if (eng::AnimationPlayer* player = animPlayer.Get()) {
        const CustomTransitionClip* start = SelectedStart();
        const eng::ClipTransition& clip = start && start->isLeftArm ? loopDeLoopL : loopDeLoop;
        if (clip.HasClip()) player->Play(clip);
      }
    }
    // Stays set after the hero drops below the pivot again, so the remaining steps run for the
    // whole circle and not just its upper half.
    spinning = true;
    if (WebMultiLine* line = web.Get()) line->maxTimer = kLoopTime;
    swingMaxTime = kLoopTime;
  }
  if (!spinning) return;
  if (eng::Rigidbody* body = rb.Get()) {
    const eng::Vec3 v = body->velocity();
    const float speed = v.Magnitude();
    if (speed > traversal::kTinyLength) {
      // Closes the gap to kLoopSpeed by the frame time: at speed 60 and 0.02 seconds it becomes 60
      // + 60 * 0.02 = 61.2. The clamp keeps a frame longer than a second from overshooting.
      // Direction is untouched.
      const float eased = speed + (kLoopSpeed - speed) * Clamp01(dt);
      body->SetVelocity(v * (eased / speed));
    }
  }
  // When groundCheck is on, UpdateRopeNearGround runs later in the same update and sets the final
  // length.
  if (eng::SpringJoint* j = joint.Get()) j->SetMaxDistance(distanceFromPoint * kLoopSpringRate);
  const InputManager* input = InputManager::instance(world());
  if (camera && (!input || input->look.SqrMagnitude() < 1e-10f)) {
    // Drifts the pitch towards 30 only while the look input rests, so the player keeps control. A
    // 0.02 second frame covers a tenth of the gap: from 0 to 3.
    camera->targetPitch += (30 - camera->targetPitch) * Clamp01(dt * 5);
  }
}

// Near ground the rope is pulled shorter and stiffer to lift the hero: at a starting distance of
// 50 the limit drops to 20, against 40 with the default rate. Both values are restored as soon as
// the ground is out of reach.
void Swing::UpdateRopeNearGround() {
  eng::SpringJoint* j = joint.Get();
  if (!j) return;
  if (GroundBelow()) {
    j->SetMaxDistance(distanceFromPoint * kNearGroundSpringRate);
    j->SetSpring(kNearGroundSpring);
  } else {
    j->SetMaxDistance(distanceFromPoint * maxSpringRate);
    j->SetSpring(springForce);
  }
}

void Swing::GetInput() {
  const InputManager* input = InputManager::instance(world());
  if (!input) return;
  // This is the button's state, not the moment it is let go, so pressing again before canRelease
  // is set keeps the swing alive.
  release = !input->swing;
  const float side = input->move.y;
  // Input below 0.15 is ignored; beyond that it is scaled down, so 0.9 steers by 0.6.
  horizontalInput = std::fabs(side) < kSteerDeadZone ? 0 : side / kSteerScale;
}

void Swing::Move() {
  eng::SpringJoint* j = joint.Get();
  if (spinning || !j) return;
  const eng::Vec3 right = orientation ? orientation->right() : eng::Vec3::right;
  // Computed afresh from the original pivot, so steering never accumulates. An input of 0.6 moves
  // the anchor 18 units sideways and, with the default shift of 40, 24 down. During a loop the
  // anchor stays where it was last put.
  j->SetConnectedAnchor(originalAttachPoint + right * (horizontalInput * kSteerReach) -
                        transform().up() *
                            (std::fabs(horizontalInput) * turnAttachPointShiftAmount));
}

bool Swing::GroundCheck() {
  // The sphere starts one hero height above the position and travels that height plus 2, so its
  // centre ends 2 units below the position whatever the height.
  const eng::Vec3 origin = transform().position() + eng::Vec3::up * playerHeight;
  eng::RaycastHit hit;
  grounded = eng::Physics::SphereCast(world(), origin, kGroundProbeRadius, eng::Vec3::down, hit,
                                      playerHeight + kGroundProbeSlack, groundLayer,
                                      eng::QueryTriggerInteraction::Ignore);
  return grounded;
}

void Swing::FixedUpdateState() { ApplyGravity(); }

void Swing::ApplyGravity() {
  if (eng::Rigidbody* body = rb.Get()) {
    body->AddForce(-transform().up() * gravity, eng::ForceMode::Acceleration);
  }
}

void Swing::SpeedLimit() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  const eng::Vec3 v = body->velocity();
  const float speed = v.Magnitude();
  if (speed > kSpeedLimit) body->SetVelocity(v * (kSpeedLimit / speed));
}

void Swing::LateUpdateState() {
  eng::Transform* m = model.Get();
  if (!m) return;
  CalcModelRotation(*m);
  // Turns part of the way each frame, a fifth at 0.02 seconds, which smooths sudden changes in
  // velocity.
  m->SetRotation(eng::Quat::Lerp(m->rotation(), modelRotation, eng::Time::deltaTime(world()) * 10));
}

void Swing::CalcModelRotation(const eng::Transform& m) {
  if (!attachPoint) return;
  const eng::Vec3 rope = attachPoint->position() - m.position();
  const eng::Rigidbody* body = rb.Get();
  const eng::Vec3 v = body ? body->velocity() : eng::Vec3{};
  // Removes the motion along the rope, so the model faces along the arc with its head towards the
  // pivot: a rope of (0, 10, 0) and velocity (3, 4, 0) give (3, 0, 0). A rope of no length cannot
  // be projected on, so the velocity is used whole.
  const eng::Vec3 facing = rope.SqrMagnitude() < std::numeric_limits<float>::epsilon()
                               ? v
                               : v - eng::Vec3::Project(v, rope);
  modelRotation = eng::Quat::LookRotation(facing, rope);
}

void Swing::CollisionEnter(const eng::Collision& collision) {
  // Close to the ground a wall contact is ignored, leaving the landing test to decide; the call
  // also refreshes grounded.
  if (GroundCheck()) return;
  traversal::CatchClimbableWall(*this, collision);
}

void Swing::ExitState() {
  PlayerStateBase::ExitState();  // the pending EnableRelease goes with the stay it belongs to
  startClip_.ClearEvents();
  if (eng::Transform* point = attachPoint.Get()) world().Destroy(point->gameObject());
  attachPoint = nullptr;
  if (eng::SpringJoint* j = joint.Get()) {
    j->SetEnabled(false);  // the rope lets go now, not at the end of the frame
    world().Destroy(*j);
  }
  joint = nullptr;
  if (ropeShooted) {
    if (WebMultiLine* w = web.Get()) world().Destroy(w->gameObject());
  }
  web = nullptr;
  Show(webHandVisualLeft, false);
  Show(webHandVisualRight, false);
  if (CameraController* camera = Camera(fsm.Get())) {
    auto& list = camera->lockAutoResetState;
    // Takes out every entry for this state, leaving locks held by other states in place.
    list.erase(std::remove(list.begin(), list.end(), eng::Ref<PlayerStateBase>(this)), list.end());
  }
  lockedCamera_ = false;
  if (eng::AnimationPlayer* player = animPlayer.Get()) {
    player->Layer(kLeftHandLayer).Stop();
    player->Layer(kRightHandLayer).Stop();
  }
  SetPropsCollision(true);
  if (hapticOn_) platform::Haptics::Device(world()).Stop();
  hapticOn_ = false;
  if (AchievementObserver* hub = SceneAchievements(world())) hub->onPlayerSwing.Raise(eng::Vec3{});
}

// The setting applies to the whole pair of layers, not to this hero alone, so the call at exit
// must balance the one at entry. A negative index means there is no such layer.
void Swing::SetPropsCollision(bool collide) {
  const StateMachineController* m = fsm.Get();
  const int props = eng::LayerMask::NameToLayer(world(), "Props");
  if (!m || props < 0) return;
  eng::Physics::IgnoreLayerCollision(world(), m->gameObject().layer(), props, !collide);
}

}  // namespace game

SF_REGISTER(game::Swing, "Game.Swing", SF_BASES(game::PlayerStateBase));
// EnterState schedules EnableRelease by this string, so the method and its registered name must be
// renamed together.
SF_OPERATIONS(game::Swing, eng::Component, eng::op("ShootRope", &game::Swing::ShootRope),
              eng::op("EnableRelease", &game::Swing::EnableRelease))
