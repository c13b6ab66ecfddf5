#include "engine/camera/camera_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/core/main_view.h"
#include "engine/core/world.h"

namespace eng {

CameraSystem::CameraSystem(World& world) : world_(world) {}

void CameraSystem::SetScreenSize(Vec2 pixels) {
  if (!(std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x >= 1 && pixels.y >= 1)) {
    Log::Error("screen size " + std::to_string(pixels.x) + " x " + std::to_string(pixels.y) +
               " refused: cameras need at least one pixel each way");
    return;
  }
  screenSize_ = pixels;
}

void CameraSystem::Add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
    cameras_.push_back(&camera);
  }
}

void CameraSystem::Remove(Camera& camera) { std::erase(cameras_, &camera); }

std::uint64_t CameraSystem::Add(VirtualCamera& camera) {
  if (std::find(virtualCameras_.begin(), virtualCameras_.end(), &camera) == virtualCameras_.end()) {
    virtualCameras_.push_back(&camera);
  }
  return nextActivation_++;
}

void CameraSystem::Remove(VirtualCamera& camera) { std::erase(virtualCameras_, &camera); }

void CameraSystem::Add(CameraBrain& brain) {
  if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end()) brains_.push_back(&brain);
}

void CameraSystem::Remove(CameraBrain& brain) { std::erase(brains_, &brain); }

VirtualCamera* CameraSystem::LiveCandidate() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : virtualCameras_) {
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->activation() > best->activation())) {
      best = camera;
    }
  }
  return best;
}

// The rigs move on the clock of the first brain (the main camera's, in practice), so that a view
// that ignores the time scale has rigs that do too.
float CameraSystem::RigDeltaTime() const {
  const FrameClock& clock = world_.clock();
  const bool unscaled = !brains_.empty() && brains_.front()->ignoreTimeScale();
  return unscaled ? clock.unscaledDeltaTime() : clock.deltaTime();
}

void CameraSystem::CameraLate() {
  const float rigDt = RigDeltaTime();
  for (VirtualCamera* camera : virtualCameras_) camera->UpdateState(rigDt);
  VirtualCamera* live = LiveCandidate();
  const FrameClock& clock = world_.clock();
  // With the game stopped (a full-screen menu pauses it) a change of camera still blends, on real
  // time: the menu's stages would otherwise wait behind it at the blend's first frame.
  const bool stopped = clock.timeScale() == 0;
  for (CameraBrain* brain : brains_) {
    const bool real = brain->ignoreTimeScale() || stopped;
    brain->Show(live, real ? clock.unscaledDeltaTime() : clock.deltaTime());
  }
  MainView& view = world_.Service<MainView>();
  const Camera* main = Camera::main(world_);
  view.valid = main != nullptr;
  if (main) view.viewProjection = main->projectionMatrix() * main->worldToCameraMatrix();
}

}  // namespace eng
