// The view of the hero from his template with his back to a wall of the real city: the camera is
// pulled in front of the wall at once and never goes into it, and when he turns round to face
// the wall the camera eases back out to its full distance in about half a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"
#include "tests/game/player_city/city_hero_fixture.h"

namespace game::test {
namespace {

constexpr float kCameraRadius = 0.2f;   // the follow cameras' sphere
constexpr float kSlabThickness = 0.2f;  // a climbable face's slab stands this far out of it

class ViewByWallTest : public CityHeroFixture {
 protected:
  void TearDown() override {
    for (const std::string& f : failures) ADD_FAILURE() << f;
    CityHeroFixture::TearDown();
  }
  eng::Vec3 View() { return eng::Camera::main(world())->transform().position(); }
  float Reach() {
    const CameraController* rig = fsm->GetCameraController();
    return (View() - rig->cameraTarget->position()).Magnitude();
  }
  // Turns the hero, the angle the view eases to and the view itself to face yaw, at once.
  void Face(float yaw) {
    const eng::Quat facing = eng::Quat::Euler(0, yaw, 0);
    hero->transform().Find("Model")->SetRotation(facing);
    CameraController* rig = fsm->GetCameraController();
    rig->cameraDefault->SetRotation(facing);
    rig->HardResetCamera(facing);
  }
};

TEST_F(ViewByWallTest, TheCameraStaysOutOfTheWallAndEasesBackOut) {
  ASSERT_NE(fsm->GetCameraController(), nullptr);
  ASSERT_NE(eng::Camera::main(world()), nullptr);
  const struct {
    const char* wall;
    bool climbable;
  } cases[] = {{"climbable", true}, {"plain", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall);
    const CityBuilding* building = FindSouthFace(12, 60, c.climbable, 10);
    ASSERT_NE(building, nullptr);
    const float face = building->z - building->sizeZ / 2;
    const float surface = face - (c.climbable ? kSlabThickness : 0);

    // In the open the view keeps its full distance.
    PlaceHero({building->x, 0.5f, face - 9}, 180);
    Run({"in the open", 1, {}});
    const float full = Reach();
    ASSERT_GT(full, 3);

    // His back a metre from the wall (facing away from it): the camera stands between them.
    PlaceHero({building->x, 0.5f, face - 1}, 180);
    float deepest = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
      StepChecked("back to the wall");
      deepest = std::max(deepest, View().z);
    }
    EXPECT_LE(deepest, surface - kCameraRadius + 0.02f) << "the camera went into the wall";
    EXPECT_LT(Reach(), 1.5f) << "not pulled in";

    // He turns to face the wall: the way back is clear and the camera eases out to its distance.
    Face(0);
    Run({"turned", 0.1f, {}});
    EXPECT_LT(Reach(), full * 0.9f) << "jumped back out at once";
    Run({"eased out", 0.6f, {}});
    EXPECT_GT(Reach(), full * 0.95f) << "still short of its distance";
  }
}

}  // namespace
}  // namespace game::test
