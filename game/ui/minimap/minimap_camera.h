#pragma once
// The minimap's top-down camera: late in every frame it stands over the hero at its own height
// and looks straight down, north up when locked, otherwise turned as the main camera is turned.
// Its picture is redrawn on the schedule of redraw_schedule.h, not every frame.
#include "engine/camera/camera.h"
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "game/ui/minimap/redraw_schedule.h"

namespace game {

class MinimapCamera : public eng::Component {
  SF_TYPE(MinimapCamera)

  bool isLocked = false;

  template <class V>
  void Fields(V& v) {
    v("isLocked", isLocked);
  }

  void LateUpdate() override;
  // Without the schedule the camera draws every frame again.
  void OnDisable() override;

  // The ground direction the minimap shows as up: north when locked, else the main camera's
  // facing (no length when that camera looks straight down or is missing).
  eng::Vec3 MapUp() const;

  // The camera on this object, or null when the scene gave it none.
  eng::Camera* camera() const { return GetComponent<eng::Camera>(); }

 private:
  RedrawSchedule redraw_;
};

// The main camera's turn about the vertical axis, in degrees; 0 without a main camera.
float MainCameraYaw(const eng::World& world);

}  // namespace game
