/*
 * Checks how CameraController turns, clamps, switches, zooms and shakes the view, by running it on
 * a built hero at a fixed 0.02 s a frame and reading its values after each step. Tests write look
 * and move values straight into an InputManager that is disabled, and the reset rules are steered
 * by listing the hero's current state, idle, as locked or soft. Several expected figures are a
 * rate times 0.02, so they depend on the frame length.
 */
#include "game/player/camera/camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "game/player/input/input_manager.h"
#include "tests/game/player_rig/player_rig.h"

namespace game::test {
namespace {

class CameraControllerTest : public PlayerRigFixture {
 protected:
  void SetUp() override {
    SetFrameDelta(0.02f);
    eng::GameObject& inputObject = CreateObject("input");
    input = &inputObject.AddComponent<InputManager>();
    input->SetEnabled(false);  // the tests write the look and move values themselves
    BuildHero();
    fsm->currentState = idle;
    cam = &root->AddComponent<CameraController>();
    cam->camLocomotion = &MakeCamera("camLocomotion");
    cam->camSwinging = &MakeCamera("camSwinging");
    cam->camCarAction = &MakeCamera("camCarAction");
    cam->cameraTarget = &CreateObject("cameraTarget", root).transform();
    eng::Transform& angle = CreateObject("behind", root).transform();
    // The default view faces yaw 90, well away from the starting yaw, so a reset has a long way to
    // turn and its movement is easy to see.
    angle.SetRotation(eng::Quat::Euler(10, 90, 0));
    cam->cameraDefaultAngles.push_back(&angle);
    eng::Transform& def = CreateObject("cameraDefault", root).transform();
    def.SetRotation(angle.rotation());
    cam->cameraDefault = &def;
  }
  eng::VirtualCamera& MakeCamera(const std::string& name) {
    eng::VirtualCamera& c = CreateObject(name, root).AddComponent<eng::VirtualCamera>();
    c.body = eng::CameraBody::ThirdPersonFollow;
    return c;
  }
  // Frames (from 0) at which the yaw moved.
  std::vector<int> FramesTurning(int frames) {
    std::vector<int> turned;
    for (int i = 0; i < frames; ++i) {
      const float before = cam->targetYaw;
      Step();
      if (std::fabs(cam->targetYaw - before) > 1e-4f) turned.push_back(i);
    }
    return turned;
  }

  InputManager* input = nullptr;
  CameraController* cam = nullptr;
};

TEST_F(CameraControllerTest, FirstAutoResetStartsAtOnceLaterOnesAfterOneSecond) {
  Step();
  EXPECT_TRUE(cam->isReseting());
  EXPECT_GT(cam->targetYaw, 0);  // already easing toward 90
  // Looking around cancels the reset, and releasing it starts the wait. The 70 frames below are
  // 1.4 s, enough for the 1 s wait and some turning.
  input->isLooking = true;
  Step();
  EXPECT_FALSE(cam->isReseting());
  const float held = cam->targetYaw;
  input->isLooking = false;
  const std::vector<int> turned = FramesTurning(70);
  ASSERT_FALSE(turned.empty());
  // 1 s of game time at 0.02 s a frame: frames 0..49 wait, the turn resumes at frame 50.
  EXPECT_NEAR(turned.front(), 50, 1);
  EXPECT_GT(cam->targetYaw, held);
}

TEST_F(CameraControllerTest, ALockedStateEndsTheResetAndTheViewStays) {
  cam->lockAutoResetState.push_back(idle);
  Step();
  EXPECT_FALSE(cam->isReseting());  // ended at once by the locked state
  // 150 frames are 3 s, far beyond the 1 s wait, so a still yaw means the state blocks the reset
  // rather than delays it.
  EXPECT_TRUE(FramesTurning(150).empty());
  cam->lockAutoResetState.clear();
  EXPECT_FALSE(FramesTurning(60).empty());  // after its 1 s wait it turns again
}

TEST_F(CameraControllerTest, SoftResetTurnsOnlyWhileTheHeroMovesForwardOrSideways) {
  cam->softAutoResetState.push_back(idle);
  struct Case {
    const char* name;
    eng::Vec2 move;
    bool turns;
  };
  const std::vector<Case> cases = {
      {"standing", {0, 0}, false},
      {"running back", {-0.5f, 0}, false},
      {"running forward", {0.8f, 0}, true},
      {"strafing", {0, 0.5f}, true},
  };
  // Without this step the first case would spend its frame on starting the reset. The loop then
  // plays one frame a case, and a turning frame adds 75 * 0.02 = 1.5 degrees, so the two turning
  // cases stay far short of 90.
  Step();  // the first reset begins with no wait
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input->move = c.move;
    const float before = cam->targetYaw;
    Step();
    if (c.turns) {
      EXPECT_NEAR(cam->targetYaw - before, 75 * 0.02f, 0.05f);
    } else {
      EXPECT_NEAR(cam->targetYaw, before, 1e-4f);
    }
  }
}

TEST_F(CameraControllerTest, DragAtTheClampLowersThePitchToTheBottom) {
  // A look of 7 moves the pitch at 490 degrees a second, or -9.8 in one frame. Twenty more frames
  // would take it past -200, so it must stop exactly at the clamp.
  input->look = {7, 0};
  Step();
  EXPECT_NEAR(cam->targetPitch, -490 * 0.02f, 1e-3f);
  Step(20);
  EXPECT_EQ(cam->targetPitch, cam->BottomClamp);
}

TEST_F(CameraControllerTest, YawBeyondTheWrapComesBackByOneTurnAFrame) {
  input->isLooking = true;  // no auto-reset
  // One turn comes off in each frame: 800 - 360 = 440, then 440 - 360 = 80. A single frame does
  // not bring it all the way into range.
  cam->targetYaw = 800;
  Step();
  EXPECT_NEAR(cam->targetYaw, 440, 1e-3f);
  Step();
  EXPECT_NEAR(cam->targetYaw, 80, 1e-3f);
}

TEST_F(CameraControllerTest, SetCameraTable) {
  struct Case {
    int index;
    eng::VirtualCamera* active;  // expected, or null for none
  };
  // Order matters: 0 is the last valid index, so the check after the loop expects the locomotion
  // camera. For a bad index active is null, which matches no camera, so all three must be off.
  const std::vector<Case> cases = {{1, cam->camSwinging.Get()},
                                   {2, cam->camCarAction.Get()},
                                   {0, cam->camLocomotion.Get()},
                                   {3, nullptr},
                                   {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    cam->SetCamera(c.index);
    for (eng::VirtualCamera* v :
         {cam->camLocomotion.Get(), cam->camSwinging.Get(), cam->camCarAction.Get()}) {
      EXPECT_EQ(v->gameObject().activeSelf(), v == c.active);
    }
  }
  EXPECT_EQ(cam->activeCamera(), cam->camLocomotion.Get());  // a bad index keeps the last one
}

TEST_F(CameraControllerTest, CustomFieldOfViewEasesTenTimesFasterThanItsReturn) {
  Step();
  eng::VirtualCamera& loco = *cam->camLocomotion;
  cam->SetCustomFOV(70);
  Step();
  // The gap of 10 closes by a fifth in one frame, giving 62. On the way back, 0 ends the custom
  // value and the gap closes by a fiftieth: 62 - 2 * 0.02 = 61.96.
  EXPECT_NEAR(loco.lens.fieldOfView, 60 + 10 * 0.2f, 1e-3f);
  const float at = loco.lens.fieldOfView;
  cam->SetCustomFOV(0);
  Step();
  EXPECT_NEAR(loco.lens.fieldOfView, at + (60 - at) * 0.02f, 1e-3f);
}

TEST_F(CameraControllerTest, OverlappingShakesLastUntilTheLatestEnds) {
  eng::VirtualCamera& loco = *cam->camLocomotion;
  cam->SetCameraShake(5, 0.2f);
  cam->SetCameraShake(3, 1.0f);
  StepSeconds(0.5f);
  // At 0.5 s the 0.2 s shake is over and the 1 s one still runs. At 1.1 s both are over and the
  // gain must be 0.
  EXPECT_EQ(loco.noise.amplitudeGain, 3);  // the short one ended without silencing the long one
  StepSeconds(0.6f);
  EXPECT_EQ(loco.noise.amplitudeGain, 0);
  cam->SetCameraShake(5, 0.02f);
  Step(3);
  EXPECT_EQ(loco.noise.amplitudeGain, 0);
}

TEST_F(CameraControllerTest, ZoomKeepsDistancesInRangeAndTheSwingArmAtATenth) {
  cam->camLocomotion->thirdPerson.cameraDistance = 30;
  cam->camSwinging->thirdPerson.cameraDistance = 4;
  // A zoom of 0 still applies the limits, so 30 comes down to 10. The swing arm is a tenth of its
  // distance: 4 gives 0.4.
  cam->Zoom(0);
  EXPECT_EQ(cam->camLocomotion->thirdPerson.cameraDistance, 10);
  EXPECT_NEAR(cam->camSwinging->thirdPerson.verticalArmLength, 0.4f, 1e-6f);
}

TEST(CameraClampAngle, Table) {
  struct Case {
    float angle, min, max, expected;
  };
  // One turn is added or removed before clamping: -400 becomes -40 and is then held at -30, while
  // 370 becomes 10.
  const std::vector<Case> cases = {
      {-400, -30, 70, -30}, {370, -360, 360, 10}, {-370, -360, 360, -10}, {50, -30, 70, 50}};
  for (const Case& c : cases) {
    EXPECT_EQ(CameraController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
  }
}

}  // namespace
}  // namespace game::test
