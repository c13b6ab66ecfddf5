#pragma once
// The minimap: its camera, the icons enabled in the world, and the border icons that stand on the
// minimap's rim for tracked icons out of the camera's view. Every frame each tracked icon that is
// out of range and has no border icon gets one, made as a child of this object (the minimap's
// centre); the border icon removes itself when its icon comes back, is disabled or goes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/foundation/scene/minimap_controls.h"
#include "game/ui/minimap/minimap_camera.h"
#include "game/ui/minimap/minimap_icon.h"

namespace game {

class MinimapManager : public eng::Component, public IMinimapControls {
  SF_TYPE(MinimapManager)

  eng::Ref<MinimapCamera> minimapCamera;
  std::vector<eng::Ref<MinimapIcon>> iconList;  // in the order they were enabled
  eng::TemplateRef borderIconPrefab;            // a BorderIcon

  template <class V>
  void Fields(V& v) {
    v("minimapCamera", minimapCamera);
    v("borderIconPrefab", borderIconPrefab);
  }

  void Update() override;

  void SetCameraMode(bool isLocked) override;
  void SetCameraSize(float size) override;

  void Register(MinimapIcon& icon);
  void Unregister(const MinimapIcon& icon);

 private:
  void MakeBorderIcon(MinimapIcon& icon);
};

}  // namespace game
