/*
 * Checks the climb in two layers: first the plain rule for which walls count as climbable, then
 * the Climb state on a physical wall. Some tests call GetInput and ClimbDirection by hand to look
 * at the direction alone; others step whole frames and see which state the hero ends in. The
 * neighbouring states record what they are given, so a handover can be checked along with its
 * target.
 */
#include "game/player/traversal/climb.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quat.h"
#include "game/player/traversal/traversal_math.h"
#include "tests/game/player_traversal/traversal_fixture.h"

namespace game::test {
namespace {

TEST(WallCatch, OnlyNearVerticalWallsAreClimbed) {
  struct Case {
    float tiltDegrees;  // of the wall's inward direction from horizontal
    bool climbs;
  };
  // The limit lies somewhere between 0.5 and 2 degrees and holds for tilts both ways; 90 is a
  // floor or a ceiling.
  const Case cases[] = {{0, true},  {0.5f, true}, {-0.5f, true},
                        {2, false}, {-2, false},  {90, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiltDegrees);
    const eng::Vec3 into = eng::Quat::Euler(-c.tiltDegrees, 0, 0) * eng::Vec3::forward;
    EXPECT_EQ(traversal::IsClimbableWall(into), c.climbs);
  }
  // A zero vector has no direction and must count as no wall.
  EXPECT_FALSE(traversal::IsClimbableWall({}));
}

class ClimbTest : public TraversalFixture {
 protected:
  void SetUp() override {
    TraversalFixture::SetUp();
    Wall({0, 10, 1.5f}, {20, 20, 1});  // its face at z = 1, facing -z
    // The tests put the hero straight into the climb, so the direction into the wall has to be
    // supplied by hand before the state is entered.
    fsm->customVectorForClimb = {0, 0, 1};
  }
  void Look(float yawDegrees) { view->SetRotation(eng::Quat::Euler(0, yawDegrees, 0)); }
};

TEST_F(ClimbTest, StickDirectionsOnTheWall) {
  struct Case {
    const char* name;
    float yaw;
    eng::Vec2 move;      // forward, sideways
    eng::Vec3 expected;  // normalised; zero: no movement
  };
  const Case cases[] = {
      {"looking at the wall, forward climbs up", 0, {1, 0}, {0, 1, 0}},
      {"looking along the wall, forward moves along it", 90, {1, 0}, {1, 0, 0}},
      {"looking the other way along it", -90, {1, 0}, {-1, 0, 0}},
      {"pulling back does nothing", 0, {-1, 0}, {0, 0, 0}},
      {"sideways moves along the wall", 0, {0, 1}, {1, 0, 0}},
  };
  PlaceHero({0, 5, 0.4f}, climb);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Look(c.yaw);
    input->move = c.move;
    // GetInput has to come first, as ClimbDirection works from the stick it read. No frame is
    // stepped, so the hero stays put and the cases can share one placement.
    climb->GetInput();
    // Only the direction is compared, whatever the speed; a zero vector stays zero here, which the
    // pull-back case relies on.
    const eng::Vec3 d = traversal::SafeNormalized(climb->ClimbDirection());
    EXPECT_NEAR(d.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(d.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(d.z, c.expected.z, 1e-3f);
  }
}

TEST_F(ClimbTest, DownwardTiltKeepsOnlyTheSidewaysPart) {
  PlaceHero({0, 5, 0.4f}, climb);
  Look(-45);  // the climb leans to one side, so a push to the other leads down the wall
  input->move = {0, -1};
  climb->GetInput();
  const eng::Vec3 d = climb->ClimbDirection();
  EXPECT_GT(std::fabs(d.x), 0.5f);
  EXPECT_NEAR(d.y, 0, 1e-4f);
  EXPECT_NEAR(d.z, 0, 1e-4f);
}

TEST_F(ClimbTest, ClimbsUpTheWallAndTopsOut) {
  // The wall's top is at 10 + 20 / 2 = 20, so the climb starts 3 m below it.
  PlaceHero({0, 17, 0.4f}, climb);
  input->move = {1, 0};
  ASSERT_TRUE(RunUntil([&] { return fsm->GetCurrentState() != climb; }, 400));
  EXPECT_EQ(fsm->GetCurrentState(), jumpFromClimb);
  EXPECT_FLOAT_EQ(jumpFromClimb->climbTimeout, 0.5f);
  EXPECT_GT(body->position().y, 18);
}

// At the foot of the wall the ground is within the probe's reach: pushing up climbs on, letting
// go stands the hero back on his feet.
TEST_F(ClimbTest, AtTheFootOfTheWallPushingUpClimbsAndLettingGoStands) {
  // The ground's top is at y = 0 and it runs from z = -11 to z = 1, right up to the face of the
  // wall.
  Box({0, -0.5f, -5}, {20, 1, 12});
  struct Case {
    float stickForward;
    bool staysOnTheWall;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.stickForward);
    PlaceHero({0, 1, 0.4f}, climb);
    input->move = {c.stickForward, 0};
    Step(2);
    EXPECT_EQ(fsm->GetCurrentState() == climb, c.staysOnTheWall);
  }
}

TEST_F(ClimbTest, HeldSwingButtonIsNoWallJumpButALaterPressIs) {
  // Swing is already down when the climb begins and stays down for three frames; the press that
  // leaves the wall is jump.
  input->swing = true;
  PlaceHero({0, 5, 0.4f}, climb);
  Step(3);
  EXPECT_EQ(fsm->GetCurrentState(), climb);
  input->jump = true;
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), wallJump);
  EXPECT_NEAR(wallJump->wallDirection.z, 1, 1e-3f);
}

TEST_F(ClimbTest, LosingTheWallLandingAndJumpingInOneFrameEndsInTheWallJump) {
  Box({0, -0.5f, -20}, {10, 1, 10});
  // The wall's face is 21 m away, so the climb finds nothing to hold in its very first frame.
  PlaceHero({0, 1, -20}, climb);  // no wall here, ground below
  input->jump = true;
  journal.clear();
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), wallJump);
  // The frame does not stop at its first state change: each state in between is fully entered and
  // exited, and the jump comes last and wins.
  const Journal expected = {"jumpFromClimb.enter", "jumpFromClimb.exit", "walk.enter", "walk.exit",
                            "wallJump.enter"};
  Journal entries;
  for (const std::string& line : journal) {
    if (line.find(".enter") != std::string::npos || line.find(".exit") != std::string::npos) {
      entries.push_back(line);
    }
  }
  EXPECT_EQ(entries, expected);
}

TEST_F(ClimbTest, SwingIntoAWallStartsTheClimb) {
  PressSwing(true);
  Swinging({0, 10, -1});
  // At 10 m/s the 2 m to the wall's face take about 0.2 s, some ten frames of the hundred allowed.
  body->SetVelocity({0, 0, 10});
  ASSERT_TRUE(RunUntil([&] { return fsm->GetCurrentState() != swing; }, 100));
  EXPECT_EQ(fsm->GetCurrentState(), climb);
  EXPECT_NEAR(fsm->customVectorForClimb.z, 1, 1e-3f);
}

}  // namespace
}  // namespace game::test
