#pragma once
// The minimap as the game scene has it: the shipped HUD minimap (its manager under the registry),
// a top-down orthographic camera 400 m up with a view of 50 m, and a main camera facing north.
#include <vector>

#include "engine/camera/camera.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "game/ui/minimap/border_icon.h"
#include "game/ui/minimap/minimap_camera.h"
#include "game/ui/minimap/minimap_icon.h"
#include "game/ui/minimap/minimap_manager.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {

class MinimapFixture : public UiFixture {
 protected:
  static constexpr eng::Color kMarkColor{1, 0.69f, 0.125f, 1};

  void SetUp() override;

  // An icon on its own object at the position, drawn as a mission's mark.
  MinimapIcon& Icon(const char* name, const eng::Vec3& at, bool tracked);
  // The border icons now under the minimap's centre.
  std::vector<BorderIcon*> BorderIcons() const;
  // a - b in degrees, brought into -180..180.
  static float AngleDiff(float a, float b);

  eng::Camera* mainCamera = nullptr;
  MinimapCamera* mapCamera = nullptr;
  eng::Camera* mapLens = nullptr;
  MinimapManager* minimap = nullptr;
};

}  // namespace game::test
