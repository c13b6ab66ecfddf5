/*
 * Turns the live camera handed over each frame into a pose on the object. While enabled, the brain
 * is registered with the world's CameraSystem, which calls Show. Show calls Switch when the camera
 * changes, advances the running blend and ends in Write, whose record of the view is where a later
 * blend starts if there is no old camera to follow.
 */
#include "engine/camera/camera_brain.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {

SF_REGISTER(eng::CameraBrain, "Eng.CameraBrain", SF_BASES(eng::Component));

namespace {

float EaseInOut(float t) { return t * t * (3 - 2 * t); }

}  // namespace

std::string BrainSettings::Problem() const {
  return camera_checks::AtLeast(defaultBlendTime, 0, "defaultBlendTime");
}

void CameraBrain::OnEnable() { world().Service<CameraSystem>().Add(*this); }

void CameraBrain::OnDisable() {
  if (CameraSystem* system = world().FindService<CameraSystem>()) system->Remove(*this);
}

void CameraBrain::SetDefaultBlendTime(float seconds) {
  settings_.defaultBlendTime = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

VirtualCamera* CameraBrain::activeVirtualCamera() const { return live_.Get(); }

void CameraBrain::Show(VirtualCamera* live, float dt) {
  // Losing the live camera goes through Switch too, which drops the blend but leaves view_, so a
  // camera that arrives later blends on from there.
  if (live != live_.Get()) Switch(live);
  if (!live) return;
  CameraState view = live->state();
  if (blending_) {
    blendElapsed_ += dt;
    VirtualCamera* from = blendFrom_.Get();
    if (from && from->isActiveAndEnabled()) blendFromState_ = from->state();
    // Switch sets blending_ only with a duration above 0, so this division is sound. At 0.5 s of a
    // 2 s blend t is 0.25, which eases to 0.15625.
    const float t = blendElapsed_ / blendDuration_;
    if (t >= 1) {
      blending_ = false;
      blendFrom_.Reset();
    } else {
      view = CameraState::Blend(blendFromState_, view, EaseInOut(t));
    }
  }
  Write(view);
}

void CameraBrain::Switch(VirtualCamera* next) {
  VirtualCamera* previous = live_.Get();
  live_ = next;
  const float duration = settings_.defaultBlendTime;
  // Cuts when there is no camera to show, no view written yet to start from, or no blend time; the
  // negated test also catches NaN.
  if (!next || !hasView_ || !(duration > 0)) {
    blending_ = false;
    blendFrom_.Reset();
    return;
  }
  if (blending_ || !previous) {
    // Mid-blend, or the shown camera is gone: blend on from the view as it stands.
    blendFrom_.Reset();
    blendFromState_ = view_;
  } else {
    // The old camera keeps moving through the blend while it stays enabled; once disabled its
    // last pose stands in.
    blendFrom_ = previous;
    blendFromState_ = previous->state();
  }
  blending_ = true;
  blendElapsed_ = 0;
  blendDuration_ = duration;
}

void CameraBrain::Write(const CameraState& view) {
  view_ = view;
  hasView_ = true;
  transform().SetPositionAndRotation(view.position, view.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(view.fieldOfView);
}

}  // namespace eng
