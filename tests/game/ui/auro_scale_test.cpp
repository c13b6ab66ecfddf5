// The constant-size world label: twice as far from the camera, twice the scale.
#include "game/player/companion/auro_scale.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/player/companion/companion_manager.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

class AuroScaleTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    eng::GameObject& eye = CreateObject("camera");
    eye.SetTag(std::string(eng::Camera::kMainCameraTag));
    eye.AddComponent<eng::Camera>();
    CompanionManager& companion = CreateObject("companion").AddComponent<CompanionManager>();
    companion.SetEnabled(false);  // only its size target is read
  }

  eng::Transform& Label(float distance) {
    eng::GameObject& o = CreateObject("Label");
    o.AddComponent<eng::RectTransform>().SetSizeDelta({1, 1});
    o.transform().SetPosition({0, 0, distance});
    o.AddComponent<AuroScale>();
    return o.transform();
  }
};

TEST_F(AuroScaleTest, FartherLabelsGrowSoTheyKeepTheirSizeOnScreen) {
  eng::Transform& near = Label(10);
  eng::Transform& far = Label(20);
  StepSeconds(3.0f);  // eased in on game time
  ASSERT_GT(near.localScale().x, 0);
  EXPECT_NEAR(far.localScale().x / near.localScale().x, 2.0f, 0.05f);
  EXPECT_EQ(near.localScale().x, near.localScale().y);
}

}  // namespace
}  // namespace game::test
