/*
 * Fixes the rotation conventions of Quat and its behaviour on awkward input: the Euler poles, zero
 * vectors, opposite directions and quaternions of opposite sign. Results are mostly compared with
 * SameRotation, because q and -q turn vectors alike. Many expected values in the later tables are
 * built with Quat::Euler, so the Euler tests near the top carry the rest: if that conversion
 * breaks, look there first. Angles are in degrees throughout.
 */
#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/math_test_support.h"

namespace eng {
namespace {

using mathtest::Near;
using mathtest::SameAngle;
using mathtest::SameRotation;

// Input and readback are held separately because wrapping changes the numbers: -10 reads back as
// 350.
struct EulerCase {
  Vec3 degrees;
  Vec3 expectedReadback;
};

// Away from the poles every angle reads back as given, wrapped into [0, 360).
class EulerRoundTrip : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackWrappedIntoHalfOpenRange) {
  const EulerCase& c = GetParam();
  const Quat q = Quat::Euler(c.degrees);
  const Vec3 e = q.EulerAngles();
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f) << "component " << i;
    // This strict check is needed beside SameAngle, which would take 360 for 0.
    EXPECT_LT(e[i], 360.0f) << "component " << i;
    EXPECT_TRUE(SameAngle(e[i], c.expectedReadback[i], 0.01f)) << "component " << i;
  }
  // The three angles must also work together: fed back in, they have to rebuild the rotation they
  // were read from.
  EXPECT_TRUE(SameRotation(Quat::Euler(e), q));
}

// 89.9 and -89.9 sit a tenth of a degree from the poles and must still give back all three angles.
// 720.5 loses two full turns and reads 0.5.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}},
                                         EulerCase{{10, 20, 30}, {10, 20, 30}},
                                         EulerCase{{-10, -20, -30}, {350, 340, 330}},
                                         EulerCase{{45, 180, 90}, {45, 180, 90}},
                                         EulerCase{{0, 720.5f, -360}, {0, 0.5f, 0}},
                                         EulerCase{{89.9f, 30, 20}, {89.9f, 30, 20}},
                                         EulerCase{{-89.9f, 200, 10}, {270.1f, 200, 10}},
                                         EulerCase{{89.0f, 359.5f, 0.5f}, {89.0f, 359.5f, 0.5f}},
                                         // A hair below zero must read 0, not 360.
                                         EulerCase{{0, -1e-8f, 0}, {0, 0, 0}}));

// At the poles heading and roll share an axis: the readback keeps the rotation, with roll 0.
class EulerAtPole : public testing::TestWithParam<Vec3> {};

// At pitch 90 a roll undoes heading, so {90, 30, 20} is the same rotation as heading 10 with roll
// 0. At pitch -90 the two add up instead, and {-90, 10, 50} equals heading 60. The heading can
// therefore differ from the input, which is why only the pitch and the whole rotation are
// compared.
TEST_P(EulerAtPole, KeepsRotationAndReadsZeroRoll) {
  const Quat q = Quat::Euler(GetParam());
  const Vec3 e = q.EulerAngles();
  EXPECT_EQ(e.z, 0.0f);
  EXPECT_LT(e.y, 360.0f);
  EXPECT_TRUE(SameAngle(e.x, GetParam().x));
  EXPECT_TRUE(SameRotation(Quat::Euler(e), q));
}

INSTANTIATE_TEST_SUITE_P(Poles, EulerAtPole,
                         testing::Values(Vec3{90, 30, 0}, Vec3{90, 30, 20}, Vec3{-90, 10, 50},
                                         Vec3{270, 0, 0}, Vec3{90, -45, 200}));

struct RotateCase {
  Vec3 euler;
  Vec3 input;
  Vec3 expected;
};

// Fixes the handedness and the z, then x, then y order.
class EulerDirections : public testing::TestWithParam<RotateCase> {};

TEST_P(EulerDirections, TurnVectorsAsTheConventionSays) {
  const RotateCase& c = GetParam();
  const Quat q = Quat::Euler(c.euler);
  EXPECT_TRUE(Near(q * c.input, c.expected));
  // The same rotation is built from single turns, with the rightmost applied first, so the order
  // is pinned for arbitrary angles and not just for the vector in the table.
  const Quat composed = Quat::AngleAxis(c.euler.y, Vec3::up) *
                        Quat::AngleAxis(c.euler.x, Vec3::right) *
                        Quat::AngleAxis(c.euler.z, Vec3::forward);
  EXPECT_TRUE(SameRotation(q, composed));
}

// {90, 90, 0} shows the order: x turns forward to down, and the y turn leaves down alone. With y
// first, forward would become right, which the x turn would leave alone. The single-axis rows fix
// the direction of each turn, so a positive pitch looks down.
INSTANTIATE_TEST_SUITE_P(Convention, EulerDirections,
                         testing::Values(RotateCase{{0, 90, 0}, Vec3::forward, Vec3::right},
                                         RotateCase{{90, 0, 0}, Vec3::forward, Vec3::down},
                                         RotateCase{{0, 0, 90}, Vec3::right, Vec3::up},
                                         RotateCase{{90, 90, 0}, Vec3::forward, Vec3::down},
                                         RotateCase{{0, 90, 90}, Vec3::up, Vec3::forward},
                                         RotateCase{{90, 0, 90}, Vec3::right, Vec3::forward}));

TEST(Quat, ProductAppliesRightOperandFirst) {
  const Quat a = Quat::Euler(20, 40, 60);
  const Quat b = Quat::Euler(-35, 10, 80);
  const Vec3 v{0.3f, -1.2f, 2.0f};
  // Turns about different axes do not commute, so swapped operands would give another vector.
  EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
  EXPECT_TRUE(Near(Quat::Inverse(a) * (a * v), v));
  EXPECT_TRUE(SameRotation(a * Quat::Inverse(a), Quat::identity));
}

TEST(Quat, InverseOfNonUnitQuaternionIsExact) {
  const Quat q = Quat::Euler(10, 70, -20);
  const Quat doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
  // The quaternion has squared length 4, so multiplying by the bare conjugate would give w = 4.
  // The inverse must also divide by that squared length to give 1.
  const Quat product = doubled * Quat::Inverse(doubled);
  EXPECT_NEAR(product.w, 1.0f, 1e-6f);
  EXPECT_NEAR((Vec3{product.x, product.y, product.z}.Magnitude()), 0.0f, 1e-6f);
}

struct LookCase {
  Vec3 forward;
  Vec3 up;
  Quat expected;
};

class LookRotation : public testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, PointsForwardAndKeepsUpOnTheUpSide) {
  const LookCase& c = GetParam();
  const Quat q = Quat::LookRotation(c.forward, c.up);
  // Checked first, because the degenerate rows can turn into NaN through normalising a zero
  // vector, and later messages would then say little.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(std::isfinite(q[i]));
  EXPECT_TRUE(SameRotation(q, c.expected)) << "euler " << testing::PrintToString(q.EulerAngles());
  EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
  // A zero forward has no direction to compare with; its row is covered by the expected identity
  // above.
  if (c.forward.SqrMagnitude() > 0.0f) {
    EXPECT_TRUE(Near(q.Forward(), c.forward.Normalized()));
  }
}

// Up is only a hint: with forward along z, {0, 1, 1} counts through its part at right angles to
// forward and gives no roll, while up along right rolls by -90. Lengths do not matter either. {1,
// 1, 0} looks 45 degrees upwards, which is pitch -45, at heading 90.
INSTANTIATE_TEST_SUITE_P(Pairs, LookRotation,
                         testing::Values(LookCase{Vec3::forward, Vec3::up, Quat::identity},
                                         LookCase{Vec3::right, Vec3::up, Quat::Euler(0, 90, 0)},
                                         LookCase{Vec3::back, Vec3::up, Quat::Euler(0, 180, 0)},
                                         LookCase{{0, 0, 5}, {0, 3, 0}, Quat::identity},
                                         LookCase{{1, 1, 0}, Vec3::up, Quat::Euler(-45, 90, 0)},
                                         LookCase{Vec3::forward, Vec3::right,
                                                  Quat::Euler(0, 0, -90)},
                                         LookCase{Vec3::forward, {0, 1, 1}, Quat::identity},
                                         // Degenerate: no forward, forward along up, no up at all.
                                         LookCase{Vec3::zero, Vec3::up, Quat::identity},
                                         LookCase{Vec3::up, Vec3::up, Quat::Euler(-90, 0, 0)},
                                         LookCase{Vec3::down, Vec3::up, Quat::Euler(90, 0, 0)},
                                         LookCase{{0, 0, 2}, Vec3::zero, Quat::identity}));

struct FromToCase {
  Vec3 from;
  Vec3 to;
};

class FromToRotation : public testing::TestWithParam<FromToCase> {};

TEST_P(FromToRotation, TurnsFromOntoTo) {
  const FromToCase& c = GetParam();
  const Quat q = Quat::FromToRotation(c.from, c.to);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(std::isfinite(q[i]));
  EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
  // The shortest arc: the turn is exactly the angle between them.
  float angle = 0;
  Vec3 axis;
  q.ToAngleAxis(angle, axis);
  // Many rotations carry one direction onto another, since a twist about the target can be added
  // freely. Comparing the angle rules out those extras.
  EXPECT_NEAR(angle, Vec3::Angle(c.from, c.to), 1e-3f);
}

// Opposite vectors have a zero cross product, so an axis at right angles to them has to be chosen.
// The three opposite pairs lie along z, along x and along {1, 2, 3}; no single fixed axis is
// perpendicular to all of them, so a hard-coded fallback would fail at least one.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FromToRotation,
    testing::Values(FromToCase{Vec3::forward, Vec3::right}, FromToCase{Vec3::up, Vec3::up},
                    FromToCase{{2, 0, 0}, {0, 0, -3}}, FromToCase{Vec3::forward, Vec3::back},
                    FromToCase{Vec3::right, Vec3::left}, FromToCase{{1, 2, 3}, {-1, -2, -3}},
                    FromToCase{{1, 2, 3}, {-3, 0.5f, 1}}));

// A zero vector points nowhere, so there is no turn to work out and the identity is returned for
// either argument.
TEST(Quat, FromToRotationWithZeroVectorIsIdentity) {
  EXPECT_EQ(Quat::FromToRotation(Vec3::zero, Vec3::up), Quat::identity);
  EXPECT_EQ(Quat::FromToRotation(Vec3::up, Vec3::zero), Quat::identity);
}

struct AngleAxisCase {
  float angle;
  Vec3 axis;
};

class AngleAxisRoundTrip : public testing::TestWithParam<AngleAxisCase> {};

TEST_P(AngleAxisRoundTrip, ToAngleAxisRecoversAngleAndAxis) {
  const AngleAxisCase& c = GetParam();
  // The angle starts at a value that no row expects, so a call that does not write it fails.
  float angle = -1;
  Vec3 axis;
  Quat::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, c.angle, 1e-3f);
  EXPECT_TRUE(Near(axis, c.axis.Normalized()));
}

// 270 must come back as 270 and not as 90 about the opposite axis. At 0.05 degrees the sine of the
// half angle is only about 0.0004, yet the axis must still be recovered from it. The axis of
// length 4 comes back with length 1.
INSTANTIATE_TEST_SUITE_P(Cases, AngleAxisRoundTrip,
                         testing::Values(AngleAxisCase{90, Vec3::up},
                                         AngleAxisCase{0.05f, Vec3::right},
                                         AngleAxisCase{270, {1, 1, 0}},
                                         AngleAxisCase{180, {0, 0, -4}}));

TEST(Quat, AngleAxisWithZeroAxisIsIdentity) {
  EXPECT_EQ(Quat::AngleAxis(45, Vec3::zero), Quat::identity);
}

TEST(Quat, SlerpHitsEndpointsAndClampsFactor) {
  const Quat a = Quat::Euler(10, 20, 30);
  const Quat b = Quat::Euler(-40, 100, 5);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0), a));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 1), b));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, -1), a));
  // Factors outside 0 to 1 are clamped for Slerp and Lerp, so 2 stops at b. SlerpUnclamped below
  // carries on past the end: twice a turn of 30 is 60.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2), b));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 2), b));
  const Quat from = Quat::identity, to = Quat::Euler(0, 30, 0);
  EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(from, to, 2), Quat::Euler(0, 60, 0)));
}

struct ShortestPathCase {
  Quat a;
  Quat b;
  Quat expectedMidpoint;
};

// q and -q are the same rotation; interpolation must never take the long way round.
class ShortestPath : public testing::TestWithParam<ShortestPathCase> {};

TEST_P(ShortestPath, MidpointLiesOnTheShortArc) {
  const ShortestPathCase& c = GetParam();
  const Quat negB{-c.b.x, -c.b.y, -c.b.z, -c.b.w};
  // For each pair, one of b and -b has a negative dot product with a. Unless the interpolation
  // flips that one, its midpoint ends up half a turn away from the expected one.
  for (const Quat& b : {c.b, negB}) {
    EXPECT_TRUE(SameRotation(Quat::Slerp(c.a, b, 0.5f), c.expectedMidpoint));
    EXPECT_TRUE(SameRotation(Quat::Lerp(c.a, b, 0.5f), c.expectedMidpoint));
  }
  const Quat quarter = Quat::Slerp(c.a, c.b, 0.25f);
  // Slerp turns at an even rate, so a quarter of the factor covers a quarter of the angle. Lerp is
  // not held to this, because a straight blend matches the arc at the middle but not at other
  // points.
  EXPECT_NEAR(Quat::Angle(c.a, quarter), Quat::Angle(c.a, c.b) * 0.25f, 0.01f);
}

// The second pair meets across 0 and the third across 180, where averaging the raw angles of 10
// and 350 or of 170 and -170 would point the opposite way. The last pair passes through the pitch
// pole, which must not disturb the result.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShortestPath,
    testing::Values(
        ShortestPathCase{Quat::identity, Quat::Euler(0, 90, 0), Quat::Euler(0, 45, 0)},
        ShortestPathCase{Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0), Quat::identity},
        ShortestPathCase{Quat::Euler(0, 170, 0), Quat::Euler(0, -170, 0), Quat::Euler(0, 180, 0)},
        ShortestPathCase{Quat::Euler(80, 0, 0), Quat::Euler(100, 0, 0), Quat::Euler(90, 0, 0)}));

TEST(Quat, RotateTowardsStepsWithoutOvershoot) {
  const Quat from = Quat::Euler(0, 0, 0);
  const Quat to = Quat::Euler(0, 100, 0);
  Quat current = from;
  float previous = Quat::Angle(current, to);
  int steps = 0;
  // The count guards against an endless loop if a step never reaches the target.
  while (current != to && steps < 100) {
    current = Quat::RotateTowards(current, to, 7);
    const float remaining = Quat::Angle(current, to);
    // Each step takes off exactly 7 degrees until less than that is left. After 14 steps 2 degrees
    // remain, so the fifteenth lands on the target and does not go 5 past it.
    EXPECT_NEAR(remaining, std::fmax(0.0f, previous - 7), 0.02f) << "step " << steps;
    previous = remaining;
    ++steps;
  }
  EXPECT_EQ(steps, 15);  // ceil(100 / 7)
  EXPECT_TRUE(SameRotation(current, to, 1e-3f));
}

struct RotateTowardsCase {
  Quat from;
  Quat to;
  float maxDegrees;
  Quat expected;
};

class RotateTowards : public testing::TestWithParam<RotateTowardsCase> {};

TEST_P(RotateTowards, StopsAtTarget) {
  const RotateTowardsCase& c = GetParam();
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(c.from, c.to, c.maxDegrees), c.expected));
}

// A limit larger than the gap stops at the target, and a limit of 0 does not move. In the seam
// row, 15 degrees on from 350 is 365, which is 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotateTowards,
    testing::Values(
        RotateTowardsCase{Quat::identity, Quat::Euler(0, 90, 0), 200, Quat::Euler(0, 90, 0)},
        RotateTowardsCase{Quat::identity, Quat::Euler(0, 90, 0), 0, Quat::identity},
        RotateTowardsCase{Quat::identity, Quat::Euler(0, 90, 0), 30, Quat::Euler(0, 30, 0)},
        // Across the 0/360 seam the short way is 20 degrees.
        RotateTowardsCase{Quat::Euler(0, 350, 0), Quat::Euler(0, 10, 0), 15, Quat::Euler(0, 5, 0)},
        // Within the equality threshold the target is taken at once.
        RotateTowardsCase{Quat::identity, Quat::Euler(0, 0.1f, 0), 0.001f,
                          Quat::Euler(0, 0.1f, 0)}));

TEST(Quat, AngleTreatsNearlyEqualRotationsAsZero) {
  // The cosine of half of 0.1 degrees differs from 1 by only about 4e-7, which counts as equal, so
  // the angle is exactly 0. At 1 degree the difference is a hundred times larger and the angle is
  // measured.
  EXPECT_EQ(Quat::Angle(Quat::identity, Quat::Euler(0, 0.1f, 0)), 0.0f);
  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0, 1, 0)), 1.0f, 0.01f);
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0)), 20.0f, 0.01f);
}

TEST(Quat, NormalizeOfZeroIsIdentity) {
  // Zero length cannot be divided out, so the identity stands in and callers still get a valid
  // rotation.
  EXPECT_EQ(Quat::Normalize(Quat{0, 0, 0, 0}), Quat::identity);
  // The length is sqrt(9 + 16) = 5, giving 3 / 5 and 4 / 5.
  const Quat n = Quat::Normalize(Quat{0, 3, 0, 4});
  EXPECT_NEAR(n.y, 0.6f, 1e-6f);
  EXPECT_NEAR(n.w, 0.8f, 1e-6f);
}

TEST(Quat, IndexOutOfRangeThrows) {
  Quat q;
  EXPECT_THROW(q[4], std::out_of_range);
  EXPECT_THROW(q[-1], std::out_of_range);
}

}  // namespace
}  // namespace eng
