/*
 * Checks the 3D vector operations, chiefly the rules that are easy to break: the sign of angles in
 * a left-handed basis, and what happens with zero, opposite or very short vectors and with
 * negative or zero limits. Tables of cases drive the angle, projection, clamping, moving and
 * turning tests. The damping tests simulate frame by frame, passing the same velocity back into
 * SmoothDamp, since that is where the motion's state lives between calls.
 */
#include "engine/math/vec3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "tests/engine/math/math_test_support.h"

namespace eng {
namespace {

using mathtest::Near;

TEST(Vec3, BasisIsLeftHanded) {
  // The three products follow one cycle of the axes, so a swapped operand or a wrong sign in one
  // component of Cross shows up in at least one of them.
  EXPECT_TRUE(Near(Vec3::Cross(Vec3::right, Vec3::up), Vec3::forward));
  EXPECT_TRUE(Near(Vec3::Cross(Vec3::up, Vec3::forward), Vec3::right));
  EXPECT_TRUE(Near(Vec3::Cross(Vec3::forward, Vec3::right), Vec3::up));
}

TEST(Vec3, NormalizedLeavesTinyVectorsAtZero) {
  EXPECT_TRUE(Near(Vec3{0, 3, 4}.Normalized(), {0, 0.6f, 0.8f}, 1e-6f));
  // The cut-off lies between the lengths 9e-6 and 2e-5: the shorter vector becomes zero and the
  // longer one a unit vector. Comparing the squared length with 0 is stricter than comparing
  // vectors, whose equality allows a small difference.
  EXPECT_EQ((Vec3{9e-6f, 0, 0}.Normalized().SqrMagnitude()), 0.0f);
  EXPECT_NEAR((Vec3{2e-5f, 0, 0}.Normalized().x), 1.0f, 1e-6f);
  Vec3 v{0, 0, -2};
  v.Normalize();
  EXPECT_TRUE(Near(v, Vec3::back, 1e-6f));
}

TEST(Vec3, EqualityIsApproximateAndIndexIsChecked) {
  // A difference of about 1e-6 in one component still counts as equal, while 1e-4 does not. Tests
  // that use EXPECT_EQ on vectors inherit this tolerance.
  EXPECT_EQ((Vec3{1, 2, 3}), (Vec3{1, 2, 3.000001f}));
  EXPECT_NE((Vec3{1, 2, 3}), (Vec3{1, 2, 3.0001f}));
  Vec3 v{4, 5, 6};
  v[1] = 7;
  EXPECT_EQ(v.y, 7);
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(v[-1], std::out_of_range);
}

struct AngleCase {
  Vec3 from;
  Vec3 to;
  Vec3 axis;
  float signedAngle;
};

class Vec3Angles : public testing::TestWithParam<AngleCase> {};

// Swapping the two vectors or flipping the axis negates the signed angle, as the first, second and
// fourth rows show. The unsigned angle ignores the axis. A zero vector has no direction and must
// give 0 rather than NaN.
TEST_P(Vec3Angles, SignFollowsClockwiseAboutAxis) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(Vec3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
  EXPECT_NEAR(Vec3::Angle(c.from, c.to), std::fabs(c.signedAngle), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    LeftHanded, Vec3Angles,
    testing::Values(AngleCase{Vec3::forward, Vec3::right, Vec3::up, 90},
                    AngleCase{Vec3::right, Vec3::forward, Vec3::up, -90},
                    AngleCase{Vec3::forward, Vec3::left, Vec3::up, -90},
                    AngleCase{Vec3::forward, Vec3::right, Vec3::down, -90},
                    AngleCase{Vec3::forward, Vec3::up, Vec3::right, -90},
                    AngleCase{{0, 0, 3}, {2, 0, 2}, Vec3::up, 45},
                    AngleCase{Vec3::forward, Vec3::back, Vec3::up, 180},
                    // Tiny angles keep their precision (an acos of the dot would read 0).
                    AngleCase{Vec3::forward, {0.0001745f, 0, 1}, Vec3::up, 0.01f},
                    AngleCase{Vec3::zero, Vec3::right, Vec3::up, 0}));

struct PlaneCase {
  Vec3 v;
  Vec3 normal;
  Vec3 expected;
};

class ProjectOnPlane : public testing::TestWithParam<PlaneCase> {};

TEST_P(ProjectOnPlane, RemovesTheNormalPart) {
  const PlaneCase& c = GetParam();
  const Vec3 p = Vec3::ProjectOnPlane(c.v, c.normal);
  EXPECT_TRUE(Near(p, c.expected));
  // The two parts must add up to the input again. With a zero normal nothing is removed, so
  // Project has to return zero there.
  EXPECT_TRUE(Near(p + Vec3::Project(c.v, c.normal), c.v));
}

// The normal need not be a unit vector. For {1, 2, 3} and {1, 1, 0} the dot product is 3 and the
// squared length 2, so 1.5 * {1, 1, 0} is taken away and {-0.5, 0.5, 3} remains.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectOnPlane,
                         testing::Values(PlaneCase{{1, 1, 0}, Vec3::up, {1, 0, 0}},
                                         PlaneCase{{1, 1, 0}, {0, 2, 0}, {1, 0, 0}},
                                         PlaneCase{{0, 5, 0}, Vec3::down, Vec3::zero},
                                         PlaneCase{{1, 2, 3}, {1, 1, 0}, {-0.5f, 0.5f, 3}},
                                         PlaneCase{{1, 2, 3}, Vec3::zero, {1, 2, 3}}));

struct ClampCase {
  Vec3 v;
  float maxLength;
  Vec3 expected;
};

class ClampMagnitude : public testing::TestWithParam<ClampCase> {};

TEST_P(ClampMagnitude, ShortensOnlyLongVectors) {
  const ClampCase& c = GetParam();
  // {3, 4, 0} has length 5, so a limit of 5 leaves it alone and 2.5 halves each component.
  EXPECT_TRUE(Near(Vec3::ClampMagnitude(c.v, c.maxLength), c.expected, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClampMagnitude,
    testing::Values(ClampCase{{3, 4, 0}, 10, {3, 4, 0}}, ClampCase{{3, 4, 0}, 5, {3, 4, 0}},
                    ClampCase{{3, 4, 0}, 2.5f, {1.5f, 2, 0}}, ClampCase{{3, 4, 0}, 0, Vec3::zero},
                    // Negative must not flip the vector.
                    ClampCase{{3, 4, 0}, -1, Vec3::zero}, ClampCase{Vec3::zero, 1, Vec3::zero}));

struct MoveCase {
  Vec3 current;
  Vec3 target;
  float maxDelta;
  Vec3 expected;
};

class MoveTowards : public testing::TestWithParam<MoveCase> {};

// A step equal to or longer than the distance lands on the target itself. When current and target
// coincide there is no direction to divide out, and the point must stay where it is.
TEST_P(MoveTowards, StepsAtMostMaxDeltaAndStopsAtTarget) {
  const MoveCase& c = GetParam();
  EXPECT_TRUE(Near(Vec3::MoveTowards(c.current, c.target, c.maxDelta), c.expected, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTowards,
                         testing::Values(MoveCase{Vec3::zero, {10, 0, 0}, 3, {3, 0, 0}},
                                         MoveCase{Vec3::zero, {0, 3, 4}, 5, {0, 3, 4}},
                                         MoveCase{Vec3::zero, {0, 3, 4}, 50, {0, 3, 4}},
                                         MoveCase{{1, 1, 1}, {1, 1, 1}, 2, {1, 1, 1}},
                                         MoveCase{Vec3::zero, {10, 0, 0}, 0, Vec3::zero}));

// Two separate limits apply: maxDegrees bounds the turn, and maxMagnitude bounds the change in
// length, not the length itself.
struct TurnCase {
  Vec3 current;
  Vec3 target;
  float maxDegrees;
  float maxMagnitude;
  Vec3 expected;
};

class Vec3RotateTowards : public testing::TestWithParam<TurnCase> {};

TEST_P(Vec3RotateTowards, TurnsAndResizesWithinLimits) {
  const TurnCase& c = GetParam();
  const Vec3 r = Vec3::RotateTowards(c.current, c.target, c.maxDegrees, c.maxMagnitude);
  EXPECT_TRUE(Near(r, c.expected, 1e-4f));
}

// Turning 30 degrees from forward towards right gives x = sin 30 and z = cos 30.
const float kSin30 = 0.5f;
const float kCos30 = std::sqrt(3.0f) / 2.0f;

// In the first row the length may grow from 1 towards 2 by only 0.5, hence the factor 1.5. In the
// last row the zero vector has no direction to turn from, so it takes the target's at once and its
// length grows by 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vec3RotateTowards,
    testing::Values(TurnCase{Vec3::forward, {2, 0, 0}, 30, 0.5f, Vec3{kSin30, 0, kCos30} * 1.5f},
                    TurnCase{Vec3::forward, {2, 0, 0}, 200, 5, {2, 0, 0}},
                    TurnCase{Vec3::forward, Vec3::right, 0, 0, Vec3::forward},
                    // A negative step turns away, but no further than straight opposite.
                    TurnCase{Vec3::forward, Vec3::right, -200, 0, Vec3::left},
                    TurnCase{Vec3::zero, {0, 0, 3}, 10, 1, {0, 0, 1}}));

// Opposite vectors span no plane of turn: any perpendicular will do, as long as it is not NaN.
TEST(Vec3, RotateTowardsOppositeTurnsThroughAPerpendicular) {
  const Vec3 r = Vec3::RotateTowards(Vec3::forward, Vec3::back, 90, 0);
  EXPECT_NEAR(r.Magnitude(), 1.0f, 1e-5f);
  // A 90 degree turn from forward ends at right angles to it. The dot product tests this without
  // fixing which perpendicular is chosen.
  EXPECT_NEAR(Vec3::Dot(r, Vec3::forward), 0.0f, 1e-5f);
}

TEST(Vec3, SlerpFollowsTheArcAndLerpsLength) {
  const float h = std::sqrt(0.5f);
  EXPECT_TRUE(Near(Vec3::Slerp(Vec3::forward, Vec3::right, 0.5f), {h, 0, h}));
  // Direction and length are blended apart: half of the 90 degree arc, and a length halfway
  // between 1 and 3.
  EXPECT_TRUE(Near(Vec3::Slerp(Vec3::forward, Vec3::right * 3, 0.5f), Vec3{h, 0, h} * 2));
  EXPECT_TRUE(Near(Vec3::Slerp(Vec3::forward, Vec3::right, 4), Vec3::right));
  const Vec3 across = Vec3::Slerp(Vec3::forward, Vec3::back, 0.5f);
  EXPECT_NEAR(across.Magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vec3::Dot(across, Vec3::forward), 0.0f, 1e-5f);
  // A zero vector has no direction for an arc, so the result is the plain linear midpoint.
  EXPECT_TRUE(Near(Vec3::Slerp(Vec3::zero, Vec3::up, 0.5f), {0, 0.5f, 0}));
  EXPECT_TRUE(Near(Vec3::Lerp(Vec3::zero, Vec3::up, 1.5f), Vec3::up));
  EXPECT_TRUE(Near(Vec3::LerpUnclamped(Vec3::zero, Vec3::up, 1.5f), {0, 1.5f, 0}));
}

// A chase camera's view of SmoothDamp: it settles on the target, never passes it, and never
// moves faster than the cap.
struct DampRun {
  float smoothTime;
  float maxSpeed;
  float deltaTime;
};

class Vec3SmoothDamp : public testing::TestWithParam<DampRun> {};

// Simulates about 60 seconds whatever the frame length, for example 3000 frames of 0.02. Position
// starts at zero, so the straight path runs along direction, and a dot product with it measures
// progress.
TEST_P(Vec3SmoothDamp, ConvergesWithoutOvershootWithinSpeedCap) {
  const DampRun& run = GetParam();
  const Vec3 target{30, -10, 20};
  const Vec3 direction = target.Normalized();
  Vec3 position;
  Vec3 velocity;
  float fastest = 0;
  const int frames = static_cast<int>(60.0f / run.deltaTime);
  for (int i = 0; i < frames; ++i) {
    const Vec3 next =
        Vec3::SmoothDamp(position, target, velocity, run.smoothTime, run.maxSpeed, run.deltaTime);
    const float along = Vec3::Dot(next - position, direction);
    ASSERT_GE(along, -1e-5f) << "frame " << i << " moved backwards";
    ASSERT_LE(Vec3::Dot(next, direction), target.Magnitude() + 1e-4f) << "overshoot at " << i;
    fastest = std::fmax(fastest, (next - position).Magnitude() / run.deltaTime);
    position = next;
  }
  EXPECT_TRUE(Near(position, target, 1e-3f));
  EXPECT_LE(fastest, run.maxSpeed * 1.001f);
  // With a finite cap, the distance of about 37 is long enough to get up to speed. Without this
  // check a motion far slower than the cap would also pass.
  if (std::isfinite(run.maxSpeed)) {
    EXPECT_GE(fastest, run.maxSpeed * 0.9f);
  }
}

// The last two rows are the awkward ones: a frame twice as long as the smoothing time, and a
// smoothing time of zero, which must not lead to a division by zero.
INSTANTIATE_TEST_SUITE_P(Runs, Vec3SmoothDamp,
                         testing::Values(DampRun{0.3f, Mathf::Infinity, 1.0f / 60},
                                         DampRun{0.3f, 5, 1.0f / 60}, DampRun{1.0f, 8, 0.02f},
                                         DampRun{0.05f, Mathf::Infinity, 0.1f},
                                         DampRun{0.0f, Mathf::Infinity, 0.02f}));

TEST(Vec3, SmoothDampStopsAtTargetWhenCarriedPastIt) {
  // Arriving fast with a long step: the spring alone would land beyond the target.
  Vec3 velocity{0, 0, 50};
  // At 50 units per second a 0.1 second step could cover 5 units, but the target is 1 away. The
  // velocity must be cleared too, or the next frame would carry on past the target.
  const Vec3 r = Vec3::SmoothDamp(Vec3::zero, Vec3::forward, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_TRUE(Near(r, Vec3::forward, 1e-6f));
  EXPECT_TRUE(Near(velocity, Vec3::zero, 1e-6f));
}

TEST(Vec3, SmoothDampWithZeroDeltaTimeStaysPut) {
  Vec3 velocity{1, 0, 0};
  // No time passes, so a velocity worked out as distance over time would be 0 / 0. Both position
  // and velocity must come back unchanged.
  const Vec3 r = Vec3::SmoothDamp({2, 0, 0}, {10, 0, 0}, velocity, 0.3f, 5, 0);
  EXPECT_TRUE(Near(r, {2, 0, 0}, 1e-6f));
  EXPECT_TRUE(Near(velocity, {1, 0, 0}, 1e-6f));
}

TEST(Vec3, MinMaxScaleReflect) {
  EXPECT_TRUE(Near(Vec3::Min({1, 5, -2}, {3, 0, -1}), {1, 0, -2}));
  EXPECT_TRUE(Near(Vec3::Max({1, 5, -2}, {3, 0, -1}), {3, 5, -1}));
  EXPECT_TRUE(Near(Vec3::Scale({1, 2, 3}, {4, 5, -6}), {4, 10, -18}));
  // Only the part along the normal is reversed: the dot product is -1, so twice the normal is
  // added to {1, -1, 0}.
  EXPECT_TRUE(Near(Vec3::Reflect({1, -1, 0}, Vec3::up), {1, 1, 0}));
}

}  // namespace
}  // namespace eng
