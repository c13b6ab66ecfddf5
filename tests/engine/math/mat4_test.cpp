/*
 * Checks 4 x 4 matrices mostly by what they must do, not by stored elements: an inverse undoes its
 * matrix, TRS agrees with the same steps done on vectors, and projections send known points to
 * known clip-space corners. Together the tests fix the conventions: column-major storage,
 * translation in the last column, the rightmost factor applied first, +Z as the viewing direction,
 * and depth running from -1 at the near plane to 1 at the far one.
 */
#include "engine/math/mat4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "tests/engine/math/math_test_support.h"

namespace eng {
namespace {

using mathtest::Near;

// Stops at the first element that is too far off and names its row and column, so a failed inverse
// shows where it went wrong.
testing::AssertionResult NearIdentity(const Mat4& m, float tolerance) {
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      const float expected = row == col ? 1.0f : 0.0f;
      if (std::fabs(m(row, col) - expected) > tolerance) {
        return testing::AssertionFailure()
               << "element (" << row << ", " << col << ") is " << m(row, col);
      }
    }
  }
  return testing::AssertionSuccess();
}

// A matrix that is no translation, rotation and scale. Its bottom row is not 0 0 0 1, so an
// inverse that takes a shortcut for affine matrices would fail on it.
Mat4 Sheared() {
  Mat4 m = Mat4::identity;
  m(0, 1) = 0.7f;
  m(2, 0) = -1.3f;
  m(3, 2) = 0.25f;  // projective row
  m(1, 3) = 4;
  return m;
}

class Mat4Inverse : public testing::TestWithParam<Mat4> {};

TEST_P(Mat4Inverse, UndoesTheMatrixFromBothSides) {
  const Mat4& m = GetParam();
  EXPECT_TRUE(NearIdentity(m.Inverse() * m, 1e-4f));
  EXPECT_TRUE(NearIdentity(m * m.Inverse(), 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Matrices, Mat4Inverse,
                         testing::Values(Mat4::identity, Mat4::Translate({3, -4, 500}),
                                         Mat4::TRS({1, 2, 3}, Quat::Euler(30, 60, 90),
                                                   {2, 0.5f, 3}),
                                         Mat4::Perspective(60, 16.0f / 9, 0.3f, 1000),
                                         Mat4::LookAt({10, 5, -3}, {0, 1, 0}),
                                         Mat4::Ortho(-8, 8, -4.5f, 4.5f, 0.1f, 50), Sheared()));

// Far from the origin the product test above drowns in float rounding; compare with the inverse
// built from the pose instead, element by element relative to its size.
TEST(Mat4, InverseOfFarSmallPoseMatchesAnalyticInverse) {
  const Vec3 t{-800, 40, 1200};
  const Quat r = Quat::Euler(-10, 200, 5);
  const Vec3 s{0.01f, 0.02f, 0.01f};
  // Inverting a product reverses its order: TRS is T * R * S, so its inverse is the inverse scale
  // times the inverse rotation times the inverse translation.
  const Mat4 expected = Mat4::Scale({1 / s.x, 1 / s.y, 1 / s.z}) * Mat4::Rotate(Quat::Inverse(r)) *
                        Mat4::Translate(-t);
  const Mat4 inverse = Mat4::TRS(t, r, s).Inverse();
  for (int i = 0; i < 16; ++i) {
    // The allowed error grows with the element: one expected to be 100 may be off by about 0.002,
    // one near 0 by only 0.00002.
    EXPECT_NEAR(inverse.m[i], expected.m[i], 2e-5f * (1 + std::fabs(expected.m[i]))) << i;
  }
}

TEST(Mat4, SingularMatrixInvertsToZero) {
  // Scaling y by 0 flattens space and cannot be undone. The answer is the zero matrix, not an
  // exception, so callers that need a real inverse have to check for it. A default-built Mat4
  // behaves the same way, so it is not the identity.
  const Mat4 flat = Mat4::Scale({1, 0, 1});
  EXPECT_EQ(flat.Determinant(), 0.0f);
  EXPECT_EQ(flat.Inverse(), Mat4::zero);
  EXPECT_EQ(Mat4{}.Inverse(), Mat4::zero);
}

TEST(Mat4, TrsScalesThenRotatesThenTranslates) {
  const Vec3 t{5, -2, 7};
  const Quat r = Quat::Euler(20, -70, 35);
  const Vec3 s{2, 3, 0.5f};
  const Mat4 m = Mat4::TRS(t, r, s);
  const Vec3 p{1, -1, 4};
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), t + r * Vec3::Scale(s, p)));
  EXPECT_TRUE(Near(m.MultiplyPoint(p), t + r * Vec3::Scale(s, p)));
  // A direction has no position, so the translation must drop out here.
  EXPECT_TRUE(Near(m.MultiplyVector(p), r * Vec3::Scale(s, p)));
  EXPECT_TRUE(Near(m.GetPosition(), t));
  const Mat4 composed = Mat4::Translate(t) * Mat4::Rotate(r) * Mat4::Scale(s);
  EXPECT_EQ(composed, m);
  // Transposing turns columns into rows, so finding t in row 3 shows that m keeps it in column 3.
  EXPECT_TRUE(Near(m.Transpose().GetRow(3).Xyz(), t));
}

struct FrustumCase {
  float fovY;
  float aspect;
  float zNear;
  float zFar;
};

class Perspective : public testing::TestWithParam<FrustumCase> {};

TEST_P(Perspective, MapsNearAndFarToMinusOneAndOne) {
  const FrustumCase& c = GetParam();
  const Mat4 p = Mat4::Perspective(c.fovY, c.aspect, c.zNear, c.zFar);
  // Half the view height at distance 1, scaled by z below. With a 90 degree field it is tan(45) =
  // 1, so at z = 10 the top edge is at y = 10.
  const float halfHeight = std::tan(c.fovY * 0.5f * Mathf::Deg2Rad);
  for (const float z : {c.zNear, c.zFar}) {
    // Exact comparison is fine here because z is a copy of one of the two fields.
    const float expectedDepth = z == c.zNear ? -1.0f : 1.0f;
    EXPECT_NEAR(p.MultiplyPoint({0, 0, z}).z, expectedDepth, 1e-4f);
    // The frustum's top-right edge lands on the clip-space corner.
    const Vec3 corner = p.MultiplyPoint({halfHeight * c.aspect * z, halfHeight * z, z});
    EXPECT_TRUE(Near(corner, {1, 1, expectedDepth}, 1e-3f));
  }
  // Depth is not linear in z, so only its range is checked. For near 1 and far 10, the midpoint
  // 5.5 already maps to about 0.82.
  const float mid = 0.5f * (c.zNear + c.zFar);
  const float depth = p.MultiplyPoint({0, 0, mid}).z;
  EXPECT_GT(depth, -1.0f);
  EXPECT_LT(depth, 1.0f);
  // Behind the camera w is negative, so clipping discards it.
  EXPECT_LT((p * Vec4::Point({0, 0, -1})).w, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Frusta, Perspective,
                         testing::Values(FrustumCase{60, 16.0f / 9, 0.3f, 1000},
                                         FrustumCase{90, 1, 1, 10},
                                         FrustumCase{35, 0.5f, 0.01f, 20000}));

class PerspectiveRejects : public testing::TestWithParam<FrustumCase> {};

TEST_P(PerspectiveRejects, DegenerateVolume) {
  const FrustumCase& c = GetParam();
  EXPECT_THROW(Mat4::Perspective(c.fovY, c.aspect, c.zNear, c.zFar), std::invalid_argument);
}

// Each row breaks one rule: field of view strictly between 0 and 180, aspect above 0, near above
// 0, far beyond near. NaN needs its own row because it compares false with everything, so a test
// such as fovY <= 0 would let it through.
INSTANTIATE_TEST_SUITE_P(Bad, PerspectiveRejects,
                         testing::Values(FrustumCase{0, 1, 0.1f, 10}, FrustumCase{180, 1, 0.1f, 10},
                                         FrustumCase{60, 0, 0.1f, 10}, FrustumCase{60, 1, 0, 10},
                                         FrustumCase{60, 1, 5, 5}, FrustumCase{60, 1, 5, 1},
                                         FrustumCase{NAN, 1, 0.1f, 10}));

TEST(Mat4, OrthoMapsBoxOntoClipCube) {
  // The box is off centre on every axis, so a missing or wrongly signed offset term shows up at
  // the corners.
  const Mat4 o = Mat4::Ortho(-8, 4, -3, 5, 0.5f, 20);
  EXPECT_TRUE(Near(o.MultiplyPoint({-8, -3, 0.5f}), {-1, -1, -1}, 1e-5f));
  EXPECT_TRUE(Near(o.MultiplyPoint({4, 5, 20}), {1, 1, 1}, 1e-5f));
  EXPECT_THROW(Mat4::Ortho(1, 1, 0, 1, 0, 1), std::invalid_argument);
}

TEST(Mat4, LookAtPutsTargetStraightAheadOnPlusZ) {
  const Vec3 eye{10, 5, -3};
  const Vec3 target{0, 1, 0};
  const Mat4 view = Mat4::LookAt(eye, target);
  EXPECT_TRUE(Near(view.MultiplyPoint(eye), Vec3::zero));
  EXPECT_TRUE(Near(view.MultiplyPoint(target), {0, 0, Vec3::Distance(eye, target)}));
  // World up stays on the upper half of the view.
  EXPECT_GT(view.MultiplyVector(Vec3::up).y, 0.0f);
  EXPECT_NEAR(view.MultiplyVector(Vec3::up).x, 0.0f, 1e-5f);
  // Looking along +Z needs no turn, so only the move of the eye to the origin is left.
  EXPECT_EQ(Mat4::LookAt(eye, eye + Vec3::forward), Mat4::Translate(-eye));
  // The view direction is exactly opposite to world up, so their cross product is zero and gives
  // no sideways axis. Normalising it blindly would spread NaN through the matrix.
  const Mat4 straightDown = Mat4::LookAt({0, 10, 0}, Vec3::zero);
  for (float v : straightDown.m) ASSERT_TRUE(std::isfinite(v));
  EXPECT_TRUE(Near(straightDown.MultiplyPoint(Vec3::zero), {0, 0, 10}));
}

TEST(Mat4, IndexesAreChecked) {
  Mat4 m;
  m(3, 0) = 2;
  EXPECT_EQ(m.m[3], 2);  // column-major: row 3 of column 0
  // With column-major storage an unchecked row 4 of column 0 would quietly read row 0 of column 1,
  // so rows and columns are checked separately.
  EXPECT_THROW(m(4, 0), std::out_of_range);
  EXPECT_THROW(m(0, -1), std::out_of_range);
  EXPECT_THROW(m.GetColumn(4), std::out_of_range);
}

}  // namespace
}  // namespace eng
