/*
 * Checks a seeded generator: its exact sequence, the limits and spread of its integer, float and
 * geometric draws, and the queued values that can replace real draws. Seeds are fixed, so even the
 * statistical checks give the same result on each run. A copied generator carries on from the same
 * point in the sequence, which lets one raw draw be read in two ways.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "tests/engine/math/math_test_support.h"

namespace eng {
namespace {

// Recorded soak seeds and replays depend on this exact sequence: seed 0 runs splitmix64 to
// 0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4 and xoshiro128** from there.
TEST(Random, SequenceIsPinned) {
  Random r(0);
  const std::array<std::uint32_t, 4> expected{0xDEC9045Du, 0x9A089D75u, 0xAB77D362u, 0xC3E16405u};
  for (std::uint32_t value : expected) EXPECT_EQ(r.NextUInt(), value);
}

// Interleaves several kinds of draw, so a change in how many raw values one kind consumes shifts
// the draws after it. The generator is taken by reference and ends 200 rounds further on.
std::vector<float> MixedDraws(Random& r) {
  std::vector<float> out;
  for (int i = 0; i < 200; ++i) {
    out.push_back(static_cast<float>(r.Range(-50, 50)));
    out.push_back(r.Range(-1.0f, 3.0f));
    out.push_back(r.Value());
    out.push_back(r.InsideUnitSphere().x);
    out.push_back(r.Rotation().w);
  }
  return out;
}

TEST(Random, SameSeedRepeatsAndReseedRestarts) {
  Random a(12345), b(12345), c(12346);
  const std::vector<float> first = MixedDraws(a);
  EXPECT_EQ(first, MixedDraws(b));
  EXPECT_NE(first, MixedDraws(c));
  // The first MixedDraws moved this generator on, so the match below holds only if Seed resets its
  // whole state.
  a.Seed(12345);
  EXPECT_EQ(first, MixedDraws(a));
}

struct IntRangeCase {
  int min;
  int maxExclusive;
};

class RandomIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, CoversEveryValueAndNeverTheUpperBound) {
  const IntRangeCase& c = GetParam();
  Random r(99);
  const int span = c.maxExclusive - c.min;
  std::vector<int> counts(span, 0);
  // Each value is expected 400 times. The standard deviation is at most 19 (span 10), so the
  // limits of 300 and 500 sit about five deviations away.
  const int draws = span * 400;
  for (int i = 0; i < draws; ++i) {
    const int v = r.Range(c.min, c.maxExclusive);
    // These must stop the test, since a value out of range would index outside counts below.
    ASSERT_GE(v, c.min);
    ASSERT_LT(v, c.maxExclusive);
    ++counts[v - c.min];
  }
  for (int i = 0; i < span; ++i) {
    EXPECT_GT(counts[i], 300) << "value " << c.min + i;
    EXPECT_LT(counts[i], 500) << "value " << c.min + i;
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange,
                         testing::Values(IntRangeCase{0, 2}, IntRangeCase{0, 3},
                                         IntRangeCase{-2, 2}, IntRangeCase{10, 17},
                                         IntRangeCase{-1000, -990}));

TEST(Random, EmptyAndHugeIntRanges) {
  Random r(5);
  EXPECT_EQ(r.Range(5, 5), 5);
  // A reversed integer range returns its first argument, while a reversed float range gives a
  // value between the two.
  EXPECT_EQ(r.Range(5, 3), 5);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 100; ++i) {
    // This range spans 4294967295 values, too many for an int, so a width worked out in int would
    // overflow.
    const int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatRangeStaysInsideAndSpreads) {
  Random r(3);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Range(2.0f, 5.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 5.0f);
    lowest = std::fmin(lowest, v);
    highest = std::fmax(highest, v);
    const float u = r.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // About 67 of the 20000 draws should fall within 0.01 of each end: 20000 * 0.01 / 3.
  EXPECT_LT(lowest, 2.01f);
  EXPECT_GT(highest, 4.99f);
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
  const float reversed = r.Range(5.0f, 2.0f);
  EXPECT_GE(reversed, 2.0f);
  EXPECT_LE(reversed, 5.0f);
}

// Seed 42 yields the largest 24-bit draw at index 1437235 and the smallest at 19598230: the
// float range must then return its bounds exactly.
TEST(Random, FloatRangeIncludesBothBounds) {
  // Skips index raw draws, so the next one taken is the draw at that zero-based index.
  const auto at = [](long index) {
    Random r(42);
    for (long i = 0; i < index; ++i) r.NextUInt();
    return r;
  };
  Random top = at(1437235);
  // Copied before the first draw, so Range and Value both read the same raw value.
  Random topValue = top;
  EXPECT_EQ(top.Range(2.0f, 5.0f), 5.0f);
  EXPECT_EQ(topValue.Value(), 1.0f);
  Random bottom = at(19598230);
  Random bottomValue = bottom;
  EXPECT_EQ(bottom.Range(2.0f, 5.0f), 2.0f);
  EXPECT_EQ(bottomValue.Value(), 0.0f);
}

TEST(Random, ScriptedDrawsComeFirstAndAreClampedIntoRange) {
  Random scripted(8), plain(8);
  scripted.ScriptInts({7, -3, 100, 4});
  scripted.ScriptFloats({0.25f, 2.0f, 0.5f});
  EXPECT_EQ(scripted.Range(0, 10), 7);
  // -3 is raised to 0, and 100 below drops to 9, the last value under the exclusive bound.
  EXPECT_EQ(scripted.Range(0, 10), 0);
  EXPECT_EQ(scripted.Range(0, 10), 9);
  EXPECT_EQ(scripted.Range(6, 6), 6);  // an empty range still takes its scripted value
  EXPECT_EQ(scripted.ScriptedIntsLeft(), 0u);
  EXPECT_EQ(scripted.Value(), 0.25f);
  EXPECT_EQ(scripted.Value(), 1.0f);
  // The scripted 0.5 is a result to clamp, not a fraction of the range, which would give 2.
  EXPECT_EQ(scripted.Range(1.0f, 3.0f), 1.0f);
  EXPECT_EQ(scripted.ScriptedFloatsLeft(), 0u);
  // Scripted draws leave the generator where it was.
  EXPECT_EQ(scripted.Range(0, 1000000), plain.Range(0, 1000000));
  EXPECT_EQ(scripted.Value(), plain.Value());
}

TEST(Random, ScriptsQueueAcrossCallsAndSkipGeometricDraws) {
  Random r(1);
  r.ScriptInts({1});
  r.ScriptInts({2, 3});
  r.ScriptFloats({0.75f});
  // If these took scripted values, the queues checked below would come up short.
  r.InsideUnitSphere();
  r.OnUnitSphere();
  r.Rotation();
  EXPECT_EQ(r.Range(0, 5), 1);
  EXPECT_EQ(r.Range(0, 5), 2);
  EXPECT_EQ(r.Range(0, 5), 3);
  EXPECT_EQ(r.Value(), 0.75f);
}

TEST(Random, GeometricDrawsAreInShapeAndUnbiased) {
  Random r(77);
  Vec3 sphereSum, surfaceSum;
  Vec2 circleSum;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const Vec3 inside = r.InsideUnitSphere();
    ASSERT_LE(inside.SqrMagnitude(), 1.0f);
    const Vec3 onSurface = r.OnUnitSphere();
    ASSERT_NEAR(onSurface.Magnitude(), 1.0f, 1e-5f);
    const Vec2 disc = r.InsideUnitCircle();
    ASSERT_LE(disc.SqrMagnitude(), 1.0f);
    const Quat q = r.Rotation();
    ASSERT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
    sphereSum += inside;
    surfaceSum += onSurface;
    circleSum += disc;
  }
  // Unbiased draws average out near zero. For the surface the mean's typical length is 1 /
  // sqrt(20000), about 0.007.
  EXPECT_LT((sphereSum / n).Magnitude(), 0.02f);
  EXPECT_LT((surfaceSum / n).Magnitude(), 0.03f);
  EXPECT_LT((circleSum / n).Magnitude(), 0.02f);
}

}  // namespace
}  // namespace eng
