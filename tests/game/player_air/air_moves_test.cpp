// The wall catch, the trick dive's experience, the point jump and the ground trick.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/math/quat.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/level_exp_config.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/player/air/dive.h"
#include "game/player/air/fall.h"
#include "game/player/air/glide.h"
#include "game/player/air/ground_trick.h"
#include "game/player/air/zip_point_jump.h"
#include "game/player/camera/camera_controller.h"
#include "platform/haptics/haptics.h"
#include "tests/game/player_air/air_fixture.h"

namespace game::test {
namespace {

// Feeds the states contacts made by hand instead of waiting for the physics to report one, so each
// case has an exact wall angle. The box in the scene only lends its object and transform to the
// contact.
class WallCatchTest : public AirFixture {
 protected:
  // A contact with a climbable surface whose inward direction is tilt degrees above horizontal.
  eng::Collision Contact(eng::GameObject& wall, float tiltDegrees) const {
    eng::Collision c;
    c.gameObject = &wall;
    c.transform = &wall.transform();
    c.contactCount = 1;
    // A negative pitch turns forward upward: a tilt of 0 gives (0, 0, 1), an upright wall, and 90
    // gives (0, 1, 0), a ceiling. The contact normal is the opposite of this, pointing out of the
    // surface at the hero.
    const eng::Vec3 into = eng::Quat::Euler(-tiltDegrees, 0, 0) * eng::Vec3::forward;
    c.contact.point = root->transform().position() + eng::Vec3{0, 0, 0.5f};
    c.contact.normal = -into;
    return c;
  }
  Gadget gadgetAsset;
};

TEST_F(WallCatchTest, StandardCatchTakesWallsWithin60DegreesAndTheGlideOnlyNearVertical) {
  Fall& fallState = Real<Fall>("realFall");
  gadgetAsset.gadgetName = "Glider";
  gadgetAsset.levelConfigList.resize(1);
  gadgetAsset.levelConfigList[0].speed = 40;
  // Raises the glider from level 0 to 1, which gives it the single row above. Without a row the
  // glide would leave at once and its cases could not run.
  gadgetAsset.UpgradeGadget(world());
  Glide& glideState = Real<Glide>("realGlide", &StatesRef::glide);
  glideState.glideGadgetData = &gadgetAsset;
  Place({0, 50, 0});
  Step();
  eng::GameObject& wall = Box({0, 50, 1.5f}, {20, 20, 1}, kClimbLayer);  // face at z = 1
  struct Case {
    const char* name;
    PlayerStateBase* state;
    float tilt;
    bool climbs;
  };
  // The angles lie close to each limit on both sides: 59 and 61 degrees in either direction for
  // the fall, 0.5 and 2 for the glide. The 59 degree wall appears for both states, so the glide's
  // stricter rule is seen on a wall that the fall accepts.
  const Case cases[] = {
      {"vertical", &fallState, 0, true},
      {"59 degrees", &fallState, 59, true},
      {"-59 degrees", &fallState, -59, true},
      {"61 degrees", &fallState, 61, false},
      {"-61 degrees", &fallState, -61, false},
      {"a ceiling", &fallState, 90, false},
      {"glide, 0.5 degrees", &glideState, 0.5f, true},
      {"glide, 2 degrees", &glideState, 2, false},
      {"glide, 59 degrees", &glideState, 59, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    body->SetVelocity({0, 0, 30});
    Enter(*c.state);
    // A state that was refused or left on entry would make the result say nothing about the angle,
    // so the case stops here.
    ASSERT_EQ(Current(), c.state);
    c.state->CollisionEnter(Contact(wall, c.tilt));
    EXPECT_EQ(Current() == climb, c.climbs);
    const eng::Vec3 into = fsm->customVectorForClimb;  // written even when not caught
    EXPECT_NEAR(into.y, std::sin(c.tilt * 3.14159265f / 180), 1e-4f);
    // Leaves the climb or the tested state, so that the next case cannot pass on a climb left over
    // from this one.
    fsm->ChangeState(walk);
  }
}

// The contact is the upright one that a fall in the open air does catch, so the floor under the
// hero is what makes the difference. Which state follows instead is left open.
TEST_F(WallCatchTest, AGroundedHeroNeverStartsAClimb) {
  Fall& fallState = Real<Fall>("realFall");
  Floor(0);
  eng::GameObject& wall = Box({0, 5, 1.5f}, {20, 10, 1}, kClimbLayer);
  Place({0, 0.5f, 0});
  Step();
  Enter(fallState);
  fallState.CollisionEnter(Contact(wall, 0));
  EXPECT_NE(Current(), climb);
}

class TrickDiveTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    // Far above the 10 points earned below, so that no level is reached while the points are being
    // counted.
    levels.levelExp = {100000, 100000, 100000, 100000};
    save->levelExpConfig = &levels;
    trick = &Real<DiveTrick>("trickDivePhone", &StatesRef::trickDivePhone);
    Place({0, 5000, 0});
  }
  LevelExpConfig levels;
  DiveTrick* trick = nullptr;
};

// With frames of 0.02 s, 49 steps are 0.98 s and pay nothing, and 52 are 1.04 s and pay 5. The
// first dive ends at 1.2 s. The second adds 0.72 s, 1.92 s in total, and then 0.2 s more, which
// passes 2 s and pays again. A timer restarted on entry would stand at only 0.92 s by then and the
// last check would fail.
TEST_F(TrickDiveTest, FivePointsASecondWithTheTimerCarriedIntoTheNextTrickDive) {
  Enter(*trick);
  Step(49);
  EXPECT_EQ(save->exp(), 0);
  Step(3);  // a little past the first second
  EXPECT_EQ(save->exp(), 5);
  Step(8);
  ASSERT_EQ(Current(), trick);
  fsm->ChangeState(walk);
  Enter(*trick);  // about 0.8 s left on the timer, not a fresh second
  Step(36);
  EXPECT_EQ(save->exp(), 5);
  Step(10);
  EXPECT_EQ(save->exp(), 10);
}

class PointJumpTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    forwardDive = &Stub("forwardDive", &StatesRef::forwardDive);
    hubObject = &CreateObject("achievements").AddComponent<AchievementObserver>();
    refs->achievementObserver = hubObject;
    // Counts every notice the observer passes on. Each case sets the count back to 0 before it
    // enters the jump.
    hubObject->onPlayerPointJump.Add([this] { ++notices; });
    eng::GameObject& rig = CreateObject("cameraRig");
    lens = &CreateObject("locomotionCam", &rig).AddComponent<eng::VirtualCamera>();
    lens->lens.fieldOfView = 60;
    cameras = &rig.AddComponent<CameraController>();
    cameras->camLocomotion = lens;
    for (int i = 0; i < 3; ++i) {
      cameras->cameraDefaultAngles.push_back(&CreateObject("angle", &rig).transform());
    }
    fsm->cameraController = cameras;
    jump = &Real<ZipPointJump>("realPointJump", &StatesRef::pointJump);
    // Against a mass of 1, an upward impulse of 20 under a gravity of 10 rises for roughly 2 s,
    // which leaves time to look at the view at 0.8 s, before the jump sinks.
    jump->jumpForce = 20;
    jump->gravity = 10;
    jump->maxOffGroundVelocity = 20;
    jump->jumpAnimations.items = {eng::ClipTransition("PointJump")};
    Place({0, 50, 0});
    Step();
  }
  TestState* forwardDive = nullptr;
  AchievementObserver* hubObject = nullptr;
  eng::VirtualCamera* lens = nullptr;
  CameraController* cameras = nullptr;
  ZipPointJump* jump = nullptr;
  int notices = 0;
};

TEST_F(PointJumpTest, WideViewOneTickAndOneNoticePerEntry) {
  struct Case {
    bool vibrateOff;
    std::size_t pulses;
  };
  const Case cases[] = {{false, 1}, {true, 0}};
  platform::Haptics& haptics = platform::Haptics::Device(world());
  // Both cases enter the same state object, so the second also shows that the notice is sent again
  // on a later entry. The journal and the count must be cleared before Enter, because the pulse
  // and the notice come from the entry itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vibrateOff ? "vibration off" : "vibration on");
    save->vibrateOff = c.vibrateOff;
    notices = 0;
    haptics.ClearJournal();
    body->SetVelocity({});
    Enter(*jump);
    EXPECT_EQ(notices, 1);
    ASSERT_EQ(haptics.journal().size(), c.pulses);
    // The first journal entry is read only where one is expected; the ASSERT on the size has
    // already made sure that it exists.
    if (c.pulses) {
      EXPECT_EQ(haptics.journal()[0].kind, platform::HapticKind::Transient);
      EXPECT_FLOAT_EQ(haptics.journal()[0].intensity, 0.15f);
      EXPECT_FLOAT_EQ(haptics.journal()[0].sharpness, 0.07f);
    }
    StepSeconds(0.8f);
    ASSERT_EQ(Current(), jump);  // still rising
    EXPECT_NEAR(lens->lens.fieldOfView, 100, 0.5f);
    // The limit makes a jump that never ends a failed test instead of an endless loop.
    ASSERT_TRUE(RunUntil([&] { return Current() != jump; }, 200));
    EXPECT_EQ(Current(), forwardDive);  // it sank
    StepSeconds(2);
    // From 100 to below 70 is at least three quarters of the way back to the 60 set in SetUp.
    EXPECT_LT(lens->lens.fieldOfView, 70);  // back toward the default once left
    EXPECT_EQ(notices, 1);
    fsm->ChangeState(walk);
  }
}

class GroundTrickTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    jumpStub = &Stub("jump", &StatesRef::jump);
    cornerJump = &Stub("cornerJump", &StatesRef::cornerJump);
    trick = &Real<GroundTrick>("realGroundTrick", &StatesRef::groundTrick);
    trick->trickAnims.items = {eng::ClipTransition("TrickPhone")};
  }
  TestState* jumpStub = nullptr;
  TestState* cornerJump = nullptr;
  GroundTrick* trick = nullptr;
};

// The press counts as a corner jump only from above 90 with nothing close under the point ahead.
// Each case differs from the first in one condition, so a wrong result points to the rule that
// broke.
TEST_F(GroundTrickTest, SwingAtAHighRoofEdgeCornerJumpsOtherwiseJumps) {
  struct Case {
    const char* name;
    float roof;   // height of the roof the hero stands on, whose edge is 5 ahead
    float below;  // top of a lower roof under the point 10 ahead; below 0: none
    bool corner;
  };
  // In the second case the roof is lowered by the standing height, which puts the hero at exactly
  // 90: the limit itself does not count as above. In the third the lower roof's top is 15 under
  // the upper one, inside the range of 20.
  const Case cases[] = {{"above 90, nothing below", 95, -1, true},
                        {"standing at 90", 90 - StandingHeight(), -1, false},
                        {"something within 20 below", 95, 80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes are placed by their centre, so half the thickness is taken off to put the top at the
    // wanted height. This one runs from z = -35 to 5, the lower one from z = 10 to 30.
    eng::GameObject& roof = Box({0, c.roof - 0.5f, -15}, {20, 1, 40});
    eng::GameObject* lower = c.below >= 0 ? &Box({0, c.below - 0.5f, 20}, {20, 1, 20}) : nullptr;
    Place({0, c.roof + StandingHeight(), 0});
    body->SetVelocity({});
    Step();
    // Swing is up on entry and goes down only afterwards, for a single frame, so the trick itself
    // has to notice the press.
    input->swing = false;
    Enter(*trick);
    input->swing = true;
    Step();
    input->swing = false;
    EXPECT_EQ(Current(), c.corner ? static_cast<PlayerStateBase*>(cornerJump)
                                  : static_cast<PlayerStateBase*>(jumpStub));
    EXPECT_NEAR(body->velocity().z, c.corner ? 70 : 0, 5);  // mass 1: the impulse is the speed
    fsm->ChangeState(walk);
    // A roof left standing would still be there for the next case and could change what is found
    // below the hero. The step after the removal lets a frame pass before new boxes are built.
    world().Destroy(roof);
    if (lower) world().Destroy(*lower);
    Step();
  }
}

}  // namespace
}  // namespace game::test
