/*
 * Carries the speed of a released swing into a leap by lifting the speed cap at entry and letting
 * it sink back frame by frame. Entry saves the normal cap, adds the impulses and picks a clip,
 * whose data later decides between the backward and the forward dive. The swing or the intro hands
 * over clip indexes or a direction beforehand. Exit puts back the cap and the camera, so each
 * entry needs its matching exit.
 */
#include "game/player/air/jump_from_swing.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/air/leap_rules.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void JumpFromSwing::EnterState(StateMachineController& stateMachine) {
  AirState::EnterState(stateMachine);
  // Must come before TakeOff, which wipes the vertical speed this reads: a release at (60, 60, 20)
  // is about 87 in total, but only about 63 once level, too slow to raise the cap.
  RaiseCap();
  air::TakeOff(*this);
  if (overrideOrientation) orientation = overrideOrientation;
  AddJumpForce();
  selectedIndex = ChooseClip();
  if (const CustomJumpClip* chosen = animations.At(selectedIndex)) air::Play(*this, chosen->clip);
  if (CameraController* camera = air::Camera(*this); camera && useDamping) {
    camera->SetCamera(1);
    // Snapped, so the follow is tight from the first frame; the exit passes false and lets the
    // damping ease back.
    camera->SetDamping({0, 0, maxOffGroundVelocity > kMaxRaisedCap ? 0.1f : 0.5f}, true);
    camera->SetCameraDefault(2);
  }
  air::HapticTick(world());
}

void JumpFromSwing::AimIntro(const eng::Vec3& direction, eng::Transform& orientationNode) {
  dir = direction;
  overrideOrientation = &orientationNode;
}

void JumpFromSwing::RaiseCap() {
  // The saved value is both the floor of the bleed and what ExitState restores. Entering again
  // without that exit would save a raised cap as the normal one.
  defaultMaxVelocity = maxOffGroundVelocity;
  const eng::Rigidbody* body = rb.Get();
  if (!body) return;
  const eng::Vec3 v = body->velocity();
  maxOffGroundVelocity = air::RaisedCap(defaultMaxVelocity, v, kMaxRaisedCap);
  if (v.Magnitude() < kFastRelease) maxOffGroundVelocity = defaultMaxVelocity;
}

void JumpFromSwing::AddJumpForce() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  eng::Vec3 d = dir;
  // No direction was handed over, so the flattened camera forward serves; without a camera the
  // forward impulse is zero and the up impulse remains.
  if (d.SqrMagnitude() < 1e-10f) {
    const eng::Transform* view = orientation.Get();
    d = view ? air::FlatUnit(view->forward()) : eng::Vec3{};
  }
  body->AddForce(transform().up() * jumpForce, eng::ForceMode::Impulse);
  body->AddForce(d * jumpForwardForce, eng::ForceMode::Impulse);
}

// Tries the test index first, then a random pick from the swing's list, then any clip. An index
// with no clip behind it drops through to the next choice.
int JumpFromSwing::ChooseClip() {
  if (testIndex >= 0) {
    const int index = testIndex;
    testIndex = -1;
    if (animations.At(index)) return index;
  }
  // Indexes the swing hands over are checked: one outside the list falls back to any clip.
  if (!desiredJump.empty()) {
    const int pick = desiredJump[static_cast<std::size_t>(
        air::RandomIndex(*this, static_cast<int>(desiredJump.size())))];
    if (animations.At(pick)) return pick;
  }
  return air::RandomIndex(*this, animations.size());
}

void JumpFromSwing::GetInput() {
  AirState::GetInput();
  buttons.Read(world());
}

void JumpFromSwing::UpdateState() {
  AirState::UpdateState();
  // The floor stops the bleed at the normal cap: raised to 85 over a normal 60, it takes 5 seconds
  // to come down.
  maxOffGroundVelocity = std::max(maxOffGroundVelocity - kCapBleed * eng::Time::deltaTime(world()),
                                  defaultMaxVelocity);
  StateMachineController* machine = fsm.Get();
  const eng::Rigidbody* body = rb.Get();
  if (!machine || !body || !statesRef) return;
  if (body->velocity().y < 0) {
    // Looked up again by index, so a missing clip is tolerated and counts as a forward dive.
    const CustomJumpClip* clip = animations.At(selectedIndex);
    machine->ChangeState(clip && clip->diveReverse ? statesRef->backwardDive.Get()
                                                   : statesRef->forwardDive.Get());
  }
  if (air::LateSpecial(*this, buttons.special)) return;
  if (buttons.glide && elapsedTime > air::kGateDelay && air::GadgetTest(*this)) return;
  air::AttackTest(*this, buttons.attack);
}

void JumpFromSwing::ExitState() {
  AirState::ExitState();
  if (CameraController* camera = air::Camera(*this); camera && useDamping) {
    camera->SetDamping({0, 0, 0}, false);
    camera->SetCameraDefault(0);
  }
  if (SFXManager* sound = air::Sound(*this)) sound->PlayWindAmbient(false);
  maxOffGroundVelocity = defaultMaxVelocity;
  // A direction lasts for one leap; left in place, it would steer the next swing release too.
  dir = {};
}

}  // namespace game

SF_REGISTER(game::JumpFromSwing, "Game.JumpFromSwing", SF_BASES(game::AirState));
