#pragma once
// The cameras of one world: the enabled cameras (for Camera::main and the renderer), the enabled
// virtual cameras and the brains that show them, and the screen size that gives cameras their
// aspect. Late in each frame, after the LateUpdate hooks, it moves every enabled virtual camera
// along its rig, then lets each brain write its camera's pose. One per world, as a world service:
// world.Service<CameraSystem>().
#include <cstdint>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/vec2.h"

namespace eng {

class Camera;
class CameraBrain;
class VirtualCamera;
class World;

class CameraSystem final : public System {
 public:
  static constexpr Vec2 kDefaultScreenSize{1280, 720};

  explicit CameraSystem(World& world);
  CameraSystem(const CameraSystem&) = delete;
  CameraSystem& operator=(const CameraSystem&) = delete;

  // In pixels; the window sets it when it opens and when it is resized. A size below one pixel is
  // refused with an error.
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels);

  // Enabled cameras, in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }
  // The virtual camera a brain shows: the highest priority, and among equals the one enabled
  // last. Null when none is enabled.
  VirtualCamera* LiveCandidate() const;

  void CameraLate() override;

 private:
  friend class Camera;
  friend class CameraBrain;
  friend class VirtualCamera;

  void Add(Camera& camera);
  void Remove(Camera& camera);
  // Returns the activation stamp: later enables get higher stamps.
  std::uint64_t Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);
  float RigDeltaTime() const;

  World& world_;
  Vec2 screenSize_ = kDefaultScreenSize;
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  std::vector<CameraBrain*> brains_;
  std::uint64_t nextActivation_ = 1;
};

}  // namespace eng
