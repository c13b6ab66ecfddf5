/*
 * The comparisons return testing::AssertionResult, so EXPECT_TRUE can print both values and not
 * just "false". They format through testing::PrintToString, which finds the PrintTo overloads by
 * argument-dependent lookup; those must therefore stay in namespace eng beside the types they
 * print. SameRotation and SameAngle accept different numbers that mean the same turn, which a
 * check by component would reject.
 */
#pragma once
// Readable failure messages and tolerant comparisons for the maths tests.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/math/vec4.h"

namespace eng {

inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vec4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quat& q, std::ostream* os) {
  *os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace eng

namespace mathtest {

// The tolerance limits the length of the whole difference, not each component. NaN makes the <=
// false, so it ends up as a failure.
inline testing::AssertionResult Near(const eng::Vec3& actual, const eng::Vec3& expected,
                                     float tolerance = 1e-4f) {
  if ((actual - expected).Magnitude() <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                     << testing::PrintToString(expected);
}

inline testing::AssertionResult Near(const eng::Vec2& actual, const eng::Vec2& expected,
                                     float tolerance = 1e-4f) {
  if ((actual - expected).Magnitude() <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                     << testing::PrintToString(expected);
}

// The same rotation: q and -q both count. Tolerance is in degrees. The angle of the relative
// rotation is taken with atan2 in double so float rounding near identity does not read as a turn.
inline testing::AssertionResult SameRotation(const eng::Quat& actual, const eng::Quat& expected,
                                             float toleranceDegrees = 0.01f) {
  const double ax = actual.x, ay = actual.y, az = actual.z, aw = actual.w;
  const double bx = expected.x, by = expected.y, bz = expected.z, bw = expected.w;
  // conjugate(actual) * expected
  const double rw = aw * bw + ax * bx + ay * by + az * bz;
  // These three are the relative axis scaled by the sine of half the angle, and rw is the cosine
  // of that half angle.
  const double rx = aw * bx - ax * bw - ay * bz + az * by;
  const double ry = aw * by - ay * bw - az * bx + ax * bz;
  const double rz = aw * bz - az * bw - ax * by + ay * bx;
  // The absolute value of rw folds q and -q together and keeps the result within 0 to 180. For a
  // quarter turn both arguments are 0.7071, atan2 gives 45 degrees and doubling gives 90.
  const double degrees = 2.0 * std::atan2(std::sqrt(rx * rx + ry * ry + rz * rz), std::fabs(rw)) *
                         180.0 / 3.14159265358979323846;
  if (degrees <= toleranceDegrees) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "rotations differ by " << degrees << " degrees: got " << testing::PrintToString(actual)
         << ", expected " << testing::PrintToString(expected);
}

// Angles equal modulo 360, within tolerance degrees.
inline testing::AssertionResult SameAngle(float actual, float expected, float tolerance = 1e-3f) {
  // fmod keeps the sign of its first argument, so negatives are lifted by a full turn and then the
  // shorter side is taken. For 1 against 359: -358 becomes 2. For 359 against 1: 358 becomes 2.
  double d = std::fmod(double(actual) - expected, 360.0);
  if (d < 0) d += 360.0;
  if (d > 180.0) d = 360.0 - d;
  if (d <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "angle " << actual << " is not " << expected;
}

}  // namespace mathtest
