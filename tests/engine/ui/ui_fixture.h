#pragma once
// A headless world with one root canvas ("HUD", with a raycaster) on a 1920 x 1080 screen, so
// canvas units are screen pixels, and helpers that build widgets centred on a point.
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_driver.h"
#include "tests/support/world_fixture.h"

namespace eng::test {

class UiFixture : public WorldFixture {
 public:
  UiFixture();
  using WorldFixture::CreateObject;
  using WorldFixture::Step;
  using WorldFixture::world;

  UiSystem& ui() { return UiSystem::Of(world()); }
  UiTestDriver& driver() { return driver_; }
  GameObject& hud() { return *hud_; }

  // A rect anchored at its parent's lower left corner, with its centre at center (in the
  // parent's units) and the given size.
  GameObject& Widget(std::string name, Vec2 center, Vec2 size, GameObject* parent = nullptr);
  Image& ImageWidget(std::string name, Vec2 center, Vec2 size, GameObject* parent = nullptr);
  Button& ButtonWidget(std::string name, Vec2 center, Vec2 size, GameObject* parent = nullptr);
  // A root canvas of its own, with a raycaster.
  Canvas& RootCanvas(std::string name, int sortingOrder);

 private:
  GameObject* hud_ = nullptr;
  UiTestDriver driver_;
};

}  // namespace eng::test
