// The zip-point mark: over the zip point on the screen, shown only with a zip point and the zip
// skill owned.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/data/assets.h"
#include "game/foundation/assets/skill.h"
#include "game/ui/zip_point_indicator.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

class ZipMarkerTest : public UiFixture {
 protected:
  // Builds the mark by hand from plain objects, so its references have to be assigned before the
  // first frame runs.
  void SetUp() override {
    UiFixture::SetUp();
    MakeHero(true);
    eng::GameObject& eye = CreateObject("camera");
    // The tag marks this as the main camera, the one whose projection the position test compares
    // with.
    eye.SetTag(std::string(eng::Camera::kMainCameraTag));
    camera = &eye.AddComponent<eng::Camera>();
    zipSkill = eng::Assets::Load<Skill>(world(), "SkillWebSlam");
    ASSERT_NE(zipSkill, nullptr);
    eng::GameObject& markObject = CreateObject("ZipMark", canvas);
    mark = &markObject.AddComponent<ZipPointIndicator>();
    shown = &CreateObject("Indicator", &markObject);
    normal = &CreateObject("Normal", &markObject);
    orange = &CreateObject("Orange", &markObject);
    mark->indicator = shown;
    mark->indicatorNormal = normal;
    mark->indicatorOrange = orange;
    mark->zipSkillData = zipSkill;
    Step(2);  // the first frame finds the hero
  }

  eng::Camera* camera = nullptr;
  Skill* zipSkill = nullptr;
  ZipPointIndicator* mark = nullptr;
  eng::GameObject* shown = nullptr;
  eng::GameObject* normal = nullptr;
  eng::GameObject* orange = nullptr;
};

// Goes through all four combinations; having just one of the two conditions is not enough to show
// the mark.
TEST_F(ZipMarkerTest, ShownOnlyWithAZipPointAndTheSkillOwned) {
  struct Case {
    bool zipPoint;
    bool owned;
    bool shown;
  };
  const Case cases[] = {
      {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zipPoint) + std::to_string(c.owned));
    // A zero vector stands for having no zip point.
    hero->zipPoint = c.zipPoint ? eng::Vec3{2, 3, 10} : eng::Vec3{};
    // Cleared for each row, so that ownership from the row before does not carry over.
    user->unlockedSkills.clear();
    if (c.owned) user->unlockedSkills.push_back(zipSkill);
    Step();
    EXPECT_EQ(shown->activeSelf(), c.shown);
    // Only the indicator object follows the conditions. Normal stays on and orange stays off in
    // all four rows, even while the mark is hidden.
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(orange->activeSelf());
  }
}

// The mark's x and y are compared with the camera's own projection of the zip point. The z of that
// projection is left unchecked.
TEST_F(ZipMarkerTest, TheMarkSitsOverTheZipPointOnTheScreen) {
  hero->zipPoint = eng::Vec3{2, 3, 10};
  user->unlockedSkills = {zipSkill};
  Step();
  const eng::Vec3 expected = camera->WorldToScreenPoint(hero->zipPoint);
  EXPECT_FLOAT_EQ(mark->transform().position().x, expected.x);
  EXPECT_FLOAT_EQ(mark->transform().position().y, expected.y);
}

}  // namespace
}  // namespace game::test
