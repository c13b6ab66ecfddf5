#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/data/enum_registry.h"

namespace eng {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  float half;  // the curve at t = 0.5, worked out by hand from the curve's formula
};

// The in and out halves of a family mirror each other, and every in-out curve passes 0.5 at its
// middle; the back and elastic values show their overshoot below 0 or above 1.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.13397460f},
    {Ease::OutCirc, "OutCirc", 0.86602540f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.08769750f},
    {Ease::OutBack, "OutBack", 1.08769750f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroPassesItsMiddleAndEndsAtOne) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
  EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  // Just inside the ends the curve is already close to them: no jump at either end (the circular
  // curves are the steepest there).
  EXPECT_NEAR(EaseValue(c.ease, 1e-4f), 0.0f, 0.02f);
  EXPECT_NEAR(EaseValue(c.ease, 1 - 1e-4f), 1.0f, 0.02f);
}

TEST_P(EaseTest, ProgressOutsideTheTweenIsClampedToItsEnds) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 2.0f), 1.0f);
  EXPECT_EQ(EaseValue(c.ease, std::nanf("")), 0.0f);
}

TEST_P(EaseTest, IsSpelledInDataByItsName) {
  const EaseCase& c = GetParam();
  const EnumInfo* info = EnumRegistry::Of<Ease>();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->ValueOf(c.name).has_value());
  EXPECT_EQ(*info->ValueOf(c.name), static_cast<std::int64_t>(c.ease));
}

INSTANTIATE_TEST_SUITE_P(EveryCurve, EaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(EaseTableTest, ListsEveryCurveOnce) {
  EXPECT_EQ(std::size(kCases), static_cast<std::size_t>(Ease::InOutBounce) + 1);
  EXPECT_EQ(EnumRegistry::Of<Ease>()->entries.size(), std::size(kCases));
}

}  // namespace
}  // namespace eng
