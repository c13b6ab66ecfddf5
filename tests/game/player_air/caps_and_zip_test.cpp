/*
 * Checks how the air moves limit the hero's speed, slow time and pick the state that follows. The
 * cap tests set the body's velocity first and then enter the state, because the entry reads that
 * velocity, and they follow maxOffGroundVelocity while the state runs or after it is left. The
 * glide's cap rule is also tested alone as plain arithmetic, without a hero. The zip and dive
 * tests look at what a state leaves behind on exit, such as time scale and drag, and at which stub
 * a button leads to.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/sphere_collider.h"
#include "game/foundation/shell/car_zip.h"
#include "game/player/air/air_zip.h"
#include "game/player/air/dive.h"
#include "game/player/air/glide.h"
#include "game/player/air/jump_from_swing.h"
#include "tests/game/player_air/air_fixture.h"

namespace game::test {
namespace {

class CapTest : public AirFixture {};

TEST_F(CapTest, JumpFromSwingKeepsTheSwingSpeedAndBleedsItBack) {
  Place({0, 300, 0});
  JumpFromSwing& jump = Real<JumpFromSwing>("jumpFromSwing");
  jump.animations.items = {{eng::ClipTransition("SwingJumpLeft"), false}};
  jump.useDamping = false;
  struct Case {
    eng::Vec3 velocity;
    float startCap;
  };
  const Case cases[] = {{{120, 50, 0}, 90},  // horizontal 120, total 130
                        {{79, 0, 0}, 50}};   // total below 80: not raised
  for (const Case& c : cases) {
    // Set before Enter, which may raise it; this is also the value that the bleeding returns to.
    jump.maxOffGroundVelocity = 50;
    body->SetVelocity(c.velocity);
    Enter(jump);
    EXPECT_FLOAT_EQ(jump.maxOffGroundVelocity, c.startCap);
    StepSeconds(4);
    EXPECT_NEAR(jump.maxOffGroundVelocity, std::max(c.startCap - 20, 50.0f), 0.2f);
    StepSeconds(4.1f);
    EXPECT_FLOAT_EQ(jump.maxOffGroundVelocity, 50);
    fsm->ChangeState(walk);
    EXPECT_FLOAT_EQ(jump.maxOffGroundVelocity, 50);
  }
}

// The cap on entry is the speed held between the dive's own 60 and 120. The speeds go down from
// case to case, so a cap that was not restored would show: the entry at 30 would find 90 instead
// of 60.
TEST_F(CapTest, DiveRaisesItsCapToTheEntrySpeedUpTo120AndRestoresIt) {
  Place({0, 300, 0});
  Dive& dive = Real<Dive>("dive");
  dive.maxOffGroundVelocity = 60;
  const struct {
    float speed;
    float cap;
  } cases[] = {{150, 120}, {90, 90}, {30, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    body->SetVelocity({0, 0, c.speed});
    Enter(dive);
    EXPECT_FLOAT_EQ(dive.maxOffGroundVelocity, c.cap);
    fsm->ChangeState(walk);
    EXPECT_FLOAT_EQ(dive.maxOffGroundVelocity, 60);
  }
}

// Growth is 200 / cap a second: at 20 that is 10, so half a second gives 25. At 39 a full second
// would add about 5.1, but the result stops at the level's 40. Climbing at 10 from a cap of 2
// would give -8 and stops at 0.
TEST(GlideCap, OneStepOfTheCapTable) {
  const struct {
    const char* name;
    float cap, vy, level, dt, expected;
  } cases[] = {
      {"climbing at 10 trades 10 a second", 40, 10, 40, 1, 30},
      {"climbing never takes the cap below 0", 2, 10, 40, 1, 0},
      {"above the level's speed it bleeds 2 a second", 90, 0, 40, 1, 88},
      {"below it grows by 200 / cap", 20, 0, 40, 0.5f, 25},
      {"growth stops at the level's speed", 39, 0, 40, 1, 40},
      {"a standstill takes the level's speed at once", 0, 0, 40, 0.02f, 40},
      {"sinking fast is not climbing", 20, -30, 40, 0.5f, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float next = Glide::NextCap(c.cap, c.vy, c.level, c.dt);
    EXPECT_NEAR(next, c.expected, 1e-4f);
    // Growth divides by the cap, so the case that starts from 0 is the one that could give an
    // infinite value.
    EXPECT_TRUE(std::isfinite(next));
  }
}

class GlideTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    // The row for level 1 is there from the start, but the glider stays at level 0 until a test
    // calls UpgradeGadget, so each test decides whether it can be flown.
    glider.levelConfigList.resize(1);
    glider.levelConfigList[0].speed = 40;
    realGlide = &Real<Glide>("realGlide", &StatesRef::glide);
    realGlide->glideGadgetData = &glider;
    realGlide->glideStartAnim = eng::ClipTransition("GlideStart");
    Place({0, 300, 0});
  }
  Gadget glider;
  Glide* realGlide = nullptr;
};

TEST_F(GlideTest, AGliderWithoutALevelRowFallsInsteadOfReadingRowMinusOne) {
  // Never owned: level 0 has no row.
  body->SetVelocity({0, 0, 30});
  Enter(*realGlide);
  EXPECT_EQ(Current(), glideStop);
  EXPECT_TRUE(log().Contains("no level row"));
}

// The hint is still hidden at 0.7 s and visible at 0.9 s. The second check of the current state
// rules out a hint seen after the glide had ended.
TEST_F(GlideTest, TheGlideHintShowsOnceTheGlideHasLastedEightTenths) {
  HintBoard& board = AddHintBoard(*refs);
  glider.gadgetName = "Glider";
  glider.UpgradeGadget(world());
  body->SetVelocity({0, -5, 30});
  Enter(*realGlide);
  ASSERT_EQ(Current(), realGlide);
  StepSeconds(0.7f);
  EXPECT_FALSE(board.glide->activeSelf());
  StepSeconds(0.2f);
  ASSERT_EQ(Current(), realGlide);
  EXPECT_TRUE(board.glide->activeSelf());
}

TEST_F(GlideTest, ClimbingSlowsTheGliderButNeverReversesIt) {
  glider.gadgetName = "Glider";
  glider.UpgradeGadget(world());  // level 1
  ASSERT_NE(realGlide->LevelRow(), nullptr);
  body->SetVelocity({0, 0, 4});
  Enter(*realGlide);
  // Set after Enter, so that the cap chosen on entry cannot replace it. By the rule of NextCap a
  // climb of 12 would cost 0.24 in a frame of 0.02 s, so 30 frames could use up this 4 and more.
  realGlide->maxOffGroundVelocity = 4;
  for (int i = 0; i < 30; ++i) {
    body->SetVelocity({0, 12, 3});  // a strong updraft
    Step();
    EXPECT_GE(realGlide->maxOffGroundVelocity, 0);
    EXPECT_GE(body->velocity().y, -1e-3f) << "frame " << i;
  }
}

// The least a car needs for the zip: it says yes to CanZip. The collider is not here but on a
// child object, the zip point.
class ZipCar : public eng::Component, public IZipCar {
  SF_TYPE(ZipCar)
  bool CanZip() const override { return true; }
};

class AirZipTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    zipState = &AddState<Journaled<ZipEntryState>>("zip");
    states->zip = zipState;
    airZip = &Real<AirZip>("airZip");
    airZip->anims.items = {eng::ClipTransition("AirZipLeft")};
    eng::GameObject& car = CreateObject("car");
    car.AddComponent<ZipCar>();
    eng::GameObject& point = CreateObject("carZipPoint", &car);
    point.SetLayer(kZipLayer);
    point.transform().SetPosition({0, 4, 25});
    auto& sphere = point.AddComponent<eng::SphereCollider>();
    sphere.SetRadius(0.3f);
    // A trigger can be found by a query but does not push the hero away.
    sphere.SetIsTrigger(true);
  }
  Journaled<ZipEntryState>* zipState = nullptr;
  AirZip* airZip = nullptr;
};

// The first half has the point straight ahead at the hero's height, and leaving the state must set
// the scale back. In the second the hero enters while standing on the floor, and the frame that
// could slow time must end in land with the scale at 1.
TEST_F(AirZipTest, ACarInViewSlowsTimeInTheAirButALandingNeverLeavesItSlowed) {
  Place({0, 4, 0});
  Enter(*airZip);
  Step();
  EXPECT_EQ(Current(), airZip);
  EXPECT_FLOAT_EQ(time->expectedTimeScale, 0.03f);

  fsm->ChangeState(walk);
  EXPECT_FLOAT_EQ(time->expectedTimeScale, 1);
  Floor();
  Place({0, 0.5f, 0});
  Enter(*airZip);
  Step();
  EXPECT_EQ(Current(), land);
  EXPECT_FLOAT_EQ(time->expectedTimeScale, 1);
}

// At a height of 200 the car's point is far below. The drag of 3 differs from both the 2 used
// during the zip and the 0 left afterwards, so each change shows. The pull cancels the fall of 20
// and adds a forward speed of 150 divided by the mass.
TEST_F(AirZipTest, ThePullDashesAlongTheCameraEvenWithoutAWeb) {
  Place({0, 200, 0});
  body->SetDrag(3);
  body->SetVelocity({0, -20, 0});
  Enter(*airZip);
  EXPECT_FLOAT_EQ(body->drag(), 2);
  airZip->Pull();
  EXPECT_FLOAT_EQ(body->drag(), 2);
  EXPECT_NEAR(body->velocity().y, 0, 1e-3f);
  EXPECT_NEAR(body->velocity().z, 150 / body->mass(), 1e-2f);
  fsm->ChangeState(walk);
  EXPECT_FLOAT_EQ(body->drag(), 0);
}

class DiveChoiceTest : public AirFixture {};

// The two dives differ only in isReversed, so that flag alone must decide the target. Pointers to
// members let one loop press any button and look up any stub.
TEST_F(DiveChoiceTest, SwingAndDodgeFollowTheDiveDirection) {
  Floor();
  Dive& forward = Real<Dive>("forward");
  Dive& backward = Real<Dive>("backward");
  backward.isReversed = true;
  forward.maxOffGroundVelocity = backward.maxOffGroundVelocity = 60;
  struct Case {
    const char* name;
    Dive* dive;
    bool InputManager::*button;
    TestState* AirFixture::*expected;
  };
  const Case cases[] = {
      {"forward swing near the ground", &forward, &InputManager::swing,
       &AirFixture::swingFromGround},
      {"backward swing near the ground", &backward, &InputManager::swing,
       &AirFixture::swingFromReverse},
      {"forward dodge", &forward, &InputManager::dodge, &AirFixture::airZipDive},
      {"backward dodge", &backward, &InputManager::dodge, &AirFixture::airZipDiveReverse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place({0, 5, 0});
    Enter(*c.dive);
    input->*(c.button) = true;
    Step();
    // Buttons are plain flags that stay set, so one left down would also act in the next case.
    input->*(c.button) = false;
    EXPECT_EQ(Current(), this->*(c.expected));
  }
}

}  // namespace
}  // namespace game::test

// The qualified name reaches into the unnamed namespace, which works only inside this translation
// unit.
SF_REGISTER(game::test::ZipCar, "Test.AirZipCar", SF_BASES(eng::Component));
