/*
 * Sets up the shipped minimap with a main camera and a top-down map camera, and gives tests
 * helpers to place icons and read back the rim. The base SetUp must run first, because the
 * registry and the panel come from it. The manager found in the panel is then tied to the map
 * camera and entered in the registry.
 */
#include "tests/game/ui/minimap/minimap_fixture.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/render_scene/mesh_renderer.h"

namespace game::test {

void MinimapFixture::SetUp() {
  UiFixture::SetUp();
  eng::GameObject& main = CreateObject("Main Camera");
  main.SetTag(std::string(eng::Camera::kMainCameraTag));
  mainCamera = &main.AddComponent<eng::Camera>();

  eng::GameObject& top = CreateObject("MinimapCamera");
  top.transform().SetPosition({0, 400, 0});
  mapLens = &top.AddComponent<eng::Camera>();
  mapLens->SetOrthographic(true);
  mapLens->SetOrthographicSize(50);
  mapCamera = &top.AddComponent<MinimapCamera>();

  eng::GameObject& panel = Panel("Minimap");
  minimap = panel.GetComponentInChildren<MinimapManager>();
  // Stops at once with a clear message; the next line would otherwise write through a null
  // pointer.
  if (!minimap) throw std::runtime_error("the shipped Minimap has no Game.MinimapManager");
  minimap->minimapCamera = mapCamera;
  refs->minimapManager = minimap;
}

MinimapIcon& MinimapFixture::Icon(const char* name, const eng::Vec3& at, bool tracked) {
  eng::GameObject& object = CreateObject(name);
  object.transform().SetPosition(at);
  object.AddComponent<eng::MeshRenderer>().SetColor(kMarkColor);
  MinimapIcon& icon = object.AddComponent<MinimapIcon>();
  icon.trackOnBorder = tracked;
  icon.sprite = "mission_fist_icon";
  return icon;
}

// Looks at direct children of the manager's object and skips those without a BorderIcon.
std::vector<BorderIcon*> MinimapFixture::BorderIcons() const {
  std::vector<BorderIcon*> out;
  for (eng::Transform* child : minimap->transform().children()) {
    if (BorderIcon* border = child->gameObject().GetComponent<BorderIcon>()) out.push_back(border);
  }
  return out;
}

// fmod keeps the sign of a - b, so both ends need a correction: 350 and 10 give 340, then -20,
// while 270 and -90 give 0. Exactly half a turn comes out as -180.
float MinimapFixture::AngleDiff(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d >= 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace game::test
