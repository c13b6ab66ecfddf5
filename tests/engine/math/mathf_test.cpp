/*
 * Checks the scalar helpers: wrapping, angle differences, tolerant comparison, interpolation and
 * damped motion. Tables hold the edge cases of the first groups, and their tests check both the
 * value and the range it must stay in. The SmoothDamp tests run many small frames in a loop. There
 * velocity is state passed by reference, which has to travel with the value from step to step and
 * start at 0 for a new run.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/math_test_support.h"

namespace eng {
namespace {

using mathtest::SameAngle;

struct WrapCase {
  float t;
  float length;
  float repeat;
  float pingPong;
};

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, RepeatAndPingPongStayInRange) {
  const WrapCase& c = GetParam();
  const float r = Mathf::Repeat(c.t, c.length);
  EXPECT_NEAR(r, c.repeat, 1e-5f);
  // A length of 0 or less gives 0, which is not below the length, so the upper bound holds only
  // for positive lengths.
  if (c.length > 0) {
    EXPECT_LT(r, c.length);
  }
  EXPECT_GE(r, 0.0f);
  EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
}

// Repeat counts up from the multiple below, so -1 with length 3 gives 2. PingPong runs up and back
// over twice the length: 5 is one short of 6 and gives 1, and -1 gives 1 as well.
INSTANTIATE_TEST_SUITE_P(Edges, Wrapping,
                         testing::Values(WrapCase{0, 3, 0, 0}, WrapCase{1, 3, 1, 1},
                                         WrapCase{3, 3, 0, 3}, WrapCase{5, 3, 2, 1},
                                         WrapCase{6, 3, 0, 0}, WrapCase{-1, 3, 2, 1},
                                         WrapCase{-3, 3, 0, 3}, WrapCase{7.5f, 2.5f, 0, 2.5f},
                                         // Rounding would give exactly `length` here.
                                         WrapCase{-1e-8f, 360, 0, 0}, WrapCase{1, 0, 0, 0},
                                         WrapCase{1, -2, 0, 0}));

struct AngleCase {
  float current;
  float target;
  float delta;
};

class DeltaAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(DeltaAngle, IsShortestTurnInHalfOpenRange) {
  const AngleCase& c = GetParam();
  const float d = Mathf::DeltaAngle(c.current, c.target);
  EXPECT_NEAR(d, c.delta, 1e-4f);
  // The open end is at -180: a half turn must come out as +180 whichever way it is asked for.
  EXPECT_GT(d, -180.0f);
  EXPECT_LE(d, 180.0f);
}

// Whole turns are removed until the rest fits: 0 to 181 gives 181 - 360 = -179, and -725 to 725
// gives 1450 - 4 * 360 = 10.
INSTANTIATE_TEST_SUITE_P(Edges, DeltaAngle,
                         testing::Values(AngleCase{0, 90, 90}, AngleCase{0, 270, -90},
                                         AngleCase{350, 10, 20}, AngleCase{10, 350, -20},
                                         AngleCase{0, 180, 180}, AngleCase{180, 0, 180},
                                         AngleCase{0, -180, 180}, AngleCase{0, 181, -179},
                                         AngleCase{0, 540, 180}, AngleCase{720, 0, 0},
                                         AngleCase{-725, 725, 10}));

struct ClampAngleCase {
  float angle;
  float min;
  float max;
  float expected;
};

class ClampAngle : public testing::TestWithParam<ClampAngleCase> {};

TEST_P(ClampAngle, NormalisesBeforeClamping) {
  const ClampAngleCase& c = GetParam();
  EXPECT_NEAR(Mathf::ClampAngle(c.angle, c.min, c.max), c.expected, 1e-4f);
}

// 350 is read as -10 and is already within range; clamped directly it would have jumped to 70.
// Likewise 200 becomes -160 and stops at -30, and -300 becomes 60.
INSTANTIATE_TEST_SUITE_P(Cases, ClampAngle,
                         testing::Values(ClampAngleCase{350, -30, 70, -10},
                                         ClampAngleCase{200, -30, 70, -30},
                                         ClampAngleCase{100, -30, 70, 70},
                                         ClampAngleCase{-300, -30, 70, 60},
                                         ClampAngleCase{540, -180, 180, 180}));

TEST(Mathf, AngleStepsTakeTheShortWayAcrossZero) {
  // The short way from 350 to 10 is +20, so halfway is 360. SameAngle is used because 360 and 0
  // are equally right.
  EXPECT_TRUE(SameAngle(Mathf::LerpAngle(350, 10, 0.5f), 0));
  EXPECT_TRUE(SameAngle(Mathf::LerpAngle(350, 10, 2), 10));
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // The step of 30 is more than the 20 that remain, so it stops at the target.
  EXPECT_TRUE(SameAngle(Mathf::MoveTowardsAngle(350, 10, 30), 10));
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 20), 10);
}

struct ApproxCase {
  float a;
  float b;
  bool equal;
};

class Approximately : public testing::TestWithParam<ApproxCase> {};

TEST_P(Approximately, UsesRelativeToleranceWithDenormalFloor) {
  const ApproxCase& c = GetParam();
  EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal);
  EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal);
}

// The tolerance scales with the inputs: a gap of 0.5 is equal at a million, while 0.00001 is not
// at 1. Next to 0 a relative tolerance shrinks to nothing, so a tiny fixed floor decides: 1e-45
// passes and 1e-40 does not.
INSTANTIATE_TEST_SUITE_P(Cases, Approximately,
                         testing::Values(ApproxCase{1, 1, true}, ApproxCase{1, 1.0000001f, true},
                                         ApproxCase{1, 1.00001f, false},
                                         ApproxCase{1e6f, 1e6f + 0.5f, true},
                                         ApproxCase{1e6f, 1e6f + 2, false},
                                         ApproxCase{0, 1e-45f, true}, ApproxCase{0, 1e-40f, false},
                                         ApproxCase{-1, 1, false}));

TEST(Mathf, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so the result must come from a comparison; reading the
  // sign bit would give -1.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.5f), -1.0f);
  EXPECT_EQ(Mathf::Sign(1e-30f), 1.0f);
}

TEST(Mathf, InterpolationClampsItsFactor) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
  // A range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
  // Equal ends would divide 0 by 0, so the result is defined as 0.
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, SmoothDampSettlesWithoutPassingTarget) {
  float value = 0, velocity = 0;
  // 600 frames of 0.02 are 12 seconds, 48 times the smooth time, which is ample for settling. The
  // asserts stop at the first frame that moves backwards or passes the target.
  for (int i = 0; i < 600; ++i) {
    const float next = Mathf::SmoothDamp(value, 10, velocity, 0.25f, Mathf::Infinity, 0.02f);
    ASSERT_GE(next, value) << "frame " << i;
    ASSERT_LE(next, 10.0f) << "frame " << i;
    value = next;
  }
  EXPECT_NEAR(value, 10, 1e-4f);
  EXPECT_NEAR(velocity, 0, 1e-3f);
}

// One step worked by hand: smoothTime 1, step 0.5 gives omega 2, x 1 and the decay
// 1 / (1 + 1 + 0.48 + 0.235) = 0.368324; from 0 toward 10 at rest the change is -10, the spring
// term (0 + 2 * -10) * 0.5 = -10, so the value is 10 - 20 * 0.368324 and the velocity
// 20 * 0.368324.
TEST(Mathf, SmoothDampFollowsTheCriticallyDampedSpring) {
  float velocity = 0;
  EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, Mathf::Infinity, 0.5f), 2.633517f, 1e-5f);
  EXPECT_NEAR(velocity, 7.366483f, 1e-5f);
  // The speed cap limits the distance the spring sees to maxSpeed * smoothTime = 2.
  velocity = 0;
  // The change is cut from -10 to -2, so the step aims at 2. The spring term is 2 * -2 * 0.5 = -2,
  // and together they give the -4 that is scaled by the decay. The velocity had to be cleared
  // first because the call above left its own in it.
  EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, 2, 0.5f), 2 - 4 * 0.368324f, 1e-5f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
  float value = 0, velocity = 0, fastest = 0;
  // At 4 units a second the 100 units take about 25 seconds; 2000 frames cover 40, leaving time to
  // slow down and settle.
  for (int i = 0; i < 2000; ++i) {
    const float next = Mathf::SmoothDamp(value, -100, velocity, 0.5f, 4, 0.02f);
    fastest = std::fmax(fastest, std::fabs(next - value) / 0.02f);
    value = next;
  }
  EXPECT_LE(fastest, 4.0f * 1.001f);
  // The lower bound shows that the cap is really reached, so a version that merely crawls would
  // fail too.
  EXPECT_GE(fastest, 4.0f * 0.9f);
  EXPECT_NEAR(value, -100, 1e-3f);
}

TEST(Mathf, SmoothDampAngleTurnsTheShortWay) {
  float angle = 350, velocity = 0;
  for (int i = 0; i < 300; ++i) {
    const float next = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 0.02f);
    // The angle is not wrapped on the way: the short turn climbs from 350 towards 370, so any drop
    // means the long way was taken.
    ASSERT_GE(next, angle) << "turned the long way at frame " << i;
    angle = next;
  }
  EXPECT_TRUE(SameAngle(angle, 10, 1e-2f));
  // SameAngle would also accept an extra lap, such as 730, so the plain value is bounded as well.
  EXPECT_LT(angle, 371.0f);
}

}  // namespace
}  // namespace eng
