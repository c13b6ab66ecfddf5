/*
 * Checks the 2D vector operations: angles and their sign, the perpendicular, the functions that
 * stop at a limit, and damped motion towards a target. The angle cases come from a table, and the
 * damping test steps a simulation, feeding position and velocity back in each frame.
 */
#include "engine/math/vec2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "tests/engine/math/math_test_support.h"

namespace eng {
namespace {

using mathtest::Near;

struct Angle2Case {
  Vec2 from;
  Vec2 to;
  float signedAngle;
};

class Vec2Angles : public testing::TestWithParam<Angle2Case> {};

TEST_P(Vec2Angles, CounterClockwiseIsPositive) {
  const Angle2Case& c = GetParam();
  // The sign gives the direction of turn: {2, 0} to {-1, -1} is 135 degrees clockwise, so -135.
  // Angle must return the same size without the sign.
  EXPECT_NEAR(Vec2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
  EXPECT_NEAR(Vec2::Angle(c.from, c.to), std::fabs(c.signedAngle), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Vec2Angles,
                         testing::Values(Angle2Case{Vec2::right, Vec2::up, 90},
                                         Angle2Case{Vec2::up, Vec2::right, -90},
                                         Angle2Case{{2, 0}, {-1, -1}, -135},
                                         Angle2Case{Vec2::right, Vec2::left, 180},
                                         Angle2Case{Vec2::zero, Vec2::up, 0}));

TEST(Vec2, PerpendicularTurnsCounterClockwise) {
  EXPECT_TRUE(Near(Vec2::Perpendicular(Vec2::right), Vec2::up));
  EXPECT_NEAR(Vec2::SignedAngle({3, 1}, Vec2::Perpendicular({3, 1})), 90, 1e-3f);
}

TEST(Vec2, ClampMoveAndLerpStopAtLimits) {
  EXPECT_TRUE(Near(Vec2::ClampMagnitude({6, 8}, 5), {3, 4}));
  // A negative limit counts as zero and must not flip the vector.
  EXPECT_TRUE(Near(Vec2::ClampMagnitude({6, 8}, -5), Vec2::zero));
  EXPECT_TRUE(Near(Vec2::ClampMagnitude({0.3f, 0.4f}, 1), {0.3f, 0.4f}));
  // The target is 5 away, so a step of 2.5 covers half the way.
  EXPECT_TRUE(Near(Vec2::MoveTowards(Vec2::zero, {3, 4}, 2.5f), {1.5f, 2}));
  EXPECT_TRUE(Near(Vec2::MoveTowards(Vec2::zero, {3, 4}, 6), {3, 4}));
  EXPECT_TRUE(Near(Vec2::Lerp({0, 0}, {2, 2}, 7), {2, 2}));
  EXPECT_NEAR(Vec2::Distance({1, 1}, {4, 5}), 5, 1e-6f);
  EXPECT_THROW(Vec2{}[2], std::out_of_range);
}

TEST(Vec2, SmoothDampSettlesWithinSpeedCap) {
  const Vec2 target{-40, 30};
  Vec2 position, velocity;
  float fastest = 0;
  for (int i = 0; i < 3000; ++i) {
    const Vec2 next = Vec2::SmoothDamp(position, target, velocity, 0.2f, 10, 0.02f);
    fastest = std::fmax(fastest, (next - position).Magnitude() / 0.02f);
    // The run starts at the origin, so the projection onto the target's direction measures
    // progress, and more than 50 means overshoot.
    ASSERT_LE(Vec2::Dot(next, target.Normalized()), target.Magnitude() + 1e-4f);
    position = next;
  }
  EXPECT_TRUE(Near(position, target, 1e-3f));
  EXPECT_LE(fastest, 10.0f * 1.001f);
}

}  // namespace
}  // namespace eng
