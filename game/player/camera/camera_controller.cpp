/*
 * Steers the follow cameras around the hero. Update turns look input into rates, starts or stops
 * the automatic return to the default angle, and eases lens, damping and shoulder offset towards
 * their targets; LateUpdate then adds the rates to yaw and pitch and writes the camera target's
 * rotation. The setters mostly store targets that Update approaches over the next frames. Yaw and
 * pitch are the shared truth: a rotation written elsewhere must be read back into them or
 * LateUpdate overwrites it.
 */
#include "game/player/camera/camera_controller.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/foundation/effects/speed_particles.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {

// Keeps a blend share within 0 to 1, so a long frame lands on the target instead of overshooting.
float Ease(float t) { return std::min(std::max(t, 0.0f), 1.0f); }

}  // namespace

// Takes off a single turn before clamping: 370 becomes 10 and -365 becomes -5. An angle more than
// a turn beyond that stays outside the range until the clamp.
float CameraController::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void CameraController::Start() {
  defaultDamping_ = {0, 0, 0};
  if (eng::VirtualCamera* swing = camSwinging.Get()) {
    defaultFOV_ = swing->lens.fieldOfView;
    defaultVerticalArmLength_ = swing->thirdPerson.verticalArmLength;
  }
  if (!cameraDefaultAngles.empty()) targetCameraDefault_ = cameraDefaultAngles[0];
  // The view is never taken from inside the street or a building: the follow cameras stay out
  // of the ground and the buildings' walls, unless their data names layers of its own.
  const eng::LayerMask solid = eng::LayerMask::GetMask(world(), {"Ground", "Climbable"});
  for (eng::VirtualCamera* cam : {camLocomotion.Get(), camSwinging.Get(), camCarAction.Get()}) {
    // An empty mask means the data named no layers; a mask that was set is left alone.
    if (cam && cam->thirdPerson.collideAgainst.value == 0) cam->thirdPerson.collideAgainst = solid;
  }
}

void CameraController::OnDisable() {
  // Deactivation stops the shake routines; none of them is left to silence the noise.
  runningShakes_ = 0;
  if (eng::VirtualCamera* cam = camLocomotion.Get()) cam->noise.amplitudeGain = 0;
  // Lets the first idle Update after reactivation start a new reset routine.
  isReseting_ = false;
}

void CameraController::Update() {
  const float dt = eng::Time::deltaTime(world());
  const InputManager* input = InputManager::instance(world());
  const eng::Vec2 in = input ? input->look : eng::Vec2{};
  // The axes swap here: in.y becomes the yaw rate and in.x, negated, the pitch rate.
  look_ = {in.y * kLookRate, in.x * -kLookRate};

  eng::Transform* def = cameraDefault.Get();
  if (eng::Transform* target = targetCameraDefault_.Get(); def && target) {
    def->SetRotation(eng::Quat::Slerp(def->rotation(), target->rotation(), cameraSlerpSpeed_ * dt));
  }

  const bool looking = input && input->isLooking;
  // A held look counts even without movement, so the view does not drift back while the player
  // keeps it still.
  if (look_.x * look_.x + look_.y * look_.y >= 1e-10f || looking) {
    if (camResetCor_) StopRoutine(camResetCor_);
    camResetCor_ = {};
    targetDamping_ = defaultDamping_;
    isReseting_ = false;
  } else if (!isReseting_) {
    // The flag lets one routine run through an idle stretch; without it every idle frame would
    // restart the routine and its delay would never run out.
    if (camResetCor_) StopRoutine(camResetCor_);
    isReseting_ = true;
    camResetCor_ = StartRoutine(ResetCameraAngle());
  }

  EaseCameras(dt);

  if (ISpeedParticles* vfx = vfxManager.Get()) {
    const eng::Rigidbody* body = rb.Get();
    vfx->SetSpeedParticle(body && body->velocity().Magnitude() > kSpeedEffect);
  }
  Zoom((input ? input->mouseScrollDelta : 0) * -10);
}

void CameraController::EaseCameras(float dt) {
  eng::VirtualCamera* swing = camSwinging.Get();
  // Worked out anew each frame unless an override is on, so the normal view returns by itself when
  // the override ends or the camera changes.
  if (!useCustomFov_) targetFOV_ = (swing && activeCamera_.Get() == swing) ? defaultFOV_ : 60;
  // An override blends ten times faster: in a 0.02 s frame it closes 20 percent of the gap,
  // against 2 percent otherwise.
  const float k = Ease(dt * (useCustomFov_ ? 10.0f : 1.0f));
  for (eng::VirtualCamera* cam : {camLocomotion.Get(), camCarAction.Get(), swing}) {
    if (cam) cam->lens.fieldOfView += (targetFOV_ - cam->lens.fieldOfView) * k;
  }
  if (swing) {
    eng::Vec3& damping = swing->thirdPerson.damping;
    damping += (targetDamping_ - damping) * std::min(2 * dt, 1.0f);
  }
  eng::VirtualCamera* active = activeCamera_.Get();
  if (active && active->body == eng::CameraBody::ThirdPersonFollow) {
    float& offset = active->thirdPerson.shoulderOffset.y;
    offset += (targetShouderOffset_ - offset) * std::min(dt, 1.0f);
  }
}

void CameraController::LateUpdate() {
  if (const TimeManager* time = TimeManager::instance(world()); time && time->pause) return;
  const float dt = eng::Time::deltaTime(world());
  // The threshold is compared with the squared length of the rates, which saves a root.
  if (look_.x * look_.x + look_.y * look_.y >= kThreshold && !LockCameraPosition) {
    targetYaw += look_.x * dt;
    targetPitch += look_.y * dt;
  }
  // The limits are the widest a float has, so yaw is wrapped but never held back.
  targetYaw = ClampAngle(targetYaw, std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::max());
  targetPitch = ClampAngle(targetPitch, BottomClamp, TopClamp);
  if (eng::Transform* target = cameraTarget.Get()) {
    // Written even without look input, which is why the reset routine has to store its progress in
    // yaw and pitch.
    target->SetRotation(eng::Quat::Euler(targetPitch + CameraAngleOverride, targetYaw, 0));
  }
}

bool CameraController::InList(const std::vector<eng::Ref<PlayerStateBase>>& list) const {
  const StateMachineController* fsm = GetComponent<StateMachineController>();
  const PlayerStateBase* current = fsm ? fsm->GetCurrentState() : nullptr;
  if (!current) return false;
  return std::any_of(list.begin(), list.end(),
                     [current](const eng::Ref<PlayerStateBase>& s) { return s.Get() == current; });
}

// Euler angles run from 0 to 360 while pitch is signed, so 350 is stored as -10. An x between 90
// and 280 matches neither branch and leaves the pitch as it was; yaw is taken in every case.
void CameraController::ReadPitchYaw(const eng::Quat& rotation) {
  const eng::Vec3 e = rotation.EulerAngles();
  if (e.x >= 0 && e.x <= 90) {
    targetPitch = e.x;
  } else if (e.x >= 280 && e.x < 360) {
    targetPitch = e.x - 360;
  }
  targetYaw = e.y;
}

// Eases the camera target towards the default angle frame by frame. Reaching it does not end the
// loop, so it goes on following a default that moves; look input, a locking state or deactivation
// ends it. The references are fetched again after each wait, as they may have changed meanwhile.
eng::Routine CameraController::ResetCameraAngle() {
  if (waitBeforeReset_) co_await eng::Seconds{kResetDelay};
  // Skipping the delay works once; the next routine waits again.
  waitBeforeReset_ = true;
  for (;;) {
    eng::Transform* target = cameraTarget.Get();
    eng::Transform* def = cameraDefault.Get();
    if (InList(lockAutoResetState)) {
      // Cleared so that the next idle Update starts a new routine, which waits out the delay
      // before looking at the state again.
      isReseting_ = false;
      co_return;
    }
    const float dt = eng::Time::deltaTime(world());
    if (target && def) {
      if (InList(softAutoResetState)) {
        const InputManager* input = InputManager::instance(world());
        const eng::Vec2 move = input ? input->move : eng::Vec2{};
        // The soft reset turns only while the stick is pushed and not towards negative x: (0.5, 0)
        // turns the view, (-0.5, 0) and (0, 0.1) leave it.
        if (move.x > -0.2f && move.Magnitude() > 0.2f) {
          target->SetRotation(
              eng::Quat::RotateTowards(target->rotation(), def->rotation(), kSoftResetRate * dt));
        }
      } else {
        target->SetRotation(
            eng::Quat::Slerp(target->rotation(), def->rotation(), kResetSlerpRate * dt));
      }
      ReadPitchYaw(target->rotation());
    }
    co_await eng::NextFrame{};
  }
}

void CameraController::HardResetCamera(const eng::Quat& rotation) { ReadPitchYaw(rotation); }

void CameraController::SetCamera(int index) {
  eng::VirtualCamera* cams[] = {camLocomotion.Get(), camSwinging.Get(), camCarAction.Get()};
  for (eng::VirtualCamera* cam : cams) {
    if (cam) cam->gameObject().SetActive(false);
  }
  // All three cameras are already off here, so a bad index or an unset camera leaves them off,
  // with activeCamera_ unchanged.
  if (index < 0 || index > 2 || !cams[index]) return;
  activeCamera_ = cams[index];
  cams[index]->gameObject().SetActive(true);
}

void CameraController::SetCameraDefault(int index) {
  // A bad index keeps the current default angle.
  if (index < 0 || static_cast<std::size_t>(index) >= cameraDefaultAngles.size()) {
    eng::Log::Warning("CameraController: no default camera angle " + std::to_string(index));
    return;
  }
  targetCameraDefault_ = cameraDefaultAngles[static_cast<std::size_t>(index)];
}

void CameraController::SetCustomFOV(float fov) {
  useCustomFov_ = fov > 0;
  // A 0 stored here is never shown, as EaseCameras replaces the target before using it when no
  // override is on.
  targetFOV_ = fov;
}

// With snap the swinging camera takes the damping now; otherwise EaseCameras brings it there. The
// target lasts until the next look input, when Update puts the default back.
void CameraController::SetDamping(const eng::Vec3& damping, bool snap) {
  if (eng::VirtualCamera* swing = camSwinging.Get(); swing && snap) {
    swing->thirdPerson.damping = damping;
  }
  targetDamping_ = damping;
}

void CameraController::SetCameraShake(float intensity, float duration) {
  eng::VirtualCamera* cam = camLocomotion.Get();
  if (!cam) return;
  cam->noise.amplitudeGain = intensity;
  // Counts overlapping shakes so that only the last to finish silences the noise: with a 2 s shake
  // and a 0.5 s one begun 1 s later, the noise runs the full 2 s, at the later intensity from its
  // start.
  ++runningShakes_;
  StartRoutine(Shake(duration));
}

eng::Routine CameraController::Shake(float duration) {
  co_await eng::Seconds{duration};
  if (runningShakes_ > 0) --runningShakes_;
  if (runningShakes_ > 0) co_return;
  if (eng::VirtualCamera* cam = camLocomotion.Get()) cam->noise.amplitudeGain = 0;
}

// Moves all the cameras by the same amount, so switching between them keeps the zoom; the limits
// are applied even when nothing was scrolled.
void CameraController::Zoom(float amount) {
  const float dt = eng::Time::deltaTime(world());
  eng::VirtualCamera* swing = camSwinging.Get();
  eng::VirtualCamera* cams[] = {camLocomotion.Get(), camCarAction.Get(), swing};
  for (eng::VirtualCamera* cam : cams) {
    if (cam) cam->thirdPerson.cameraDistance += dt * amount;
  }
  // The swinging camera's arm rises with its distance, a distance of 5 giving 0.5.
  if (swing) swing->thirdPerson.verticalArmLength = swing->thirdPerson.cameraDistance / 10;
  for (eng::VirtualCamera* cam : cams) {
    if (cam) {
      float& d = cam->thirdPerson.cameraDistance;
      d = std::clamp(d, kMinDistance, kMaxDistance);
    }
  }
}

void CameraController::EnableMotionBlur(bool isActive) {
  if (eng::GameObject* blur = motionBlur.Get()) blur->SetActive(isActive);
}

}  // namespace game

SF_REGISTER(game::CameraController, "Game.CameraController", SF_BASES(eng::Component));
