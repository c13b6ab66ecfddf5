/*
 * Checks the name conversions of StringExtension against tables of inputs and expected results,
 * including empty and one-letter strings.
 */
#include "sdk/core/reflection/string_extension.h"

#include <gtest/gtest.h>

#include "sdk/core/ads/e_ad_format.h"

namespace quarlo::test {
namespace {

struct Conversion {
  const char* input;
  const char* expected;
};

TEST(StringExtensionTest, PascalCaseToSnakeCase) {
  // An underscore goes before each capital except a leading one, so "ABC" splits into single
  // letters, while a digit stays with the letters before it.
  const Conversion cases[] = {
      {"MaxBidfloorSuper", "max_bidfloor_super"},
      {"Default", "default"},
      {"camelCase", "camel_case"},
      {"ABC", "a_b_c"},
      {"Ad2Unit", "ad2_unit"},
      {"already_snake", "already_snake"},
      {"A", "a"},
      {"", ""},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(StringExtension::PascalCaseToSnakeCase(c.input), c.expected) << c.input;
  }
}

TEST(StringExtensionTest, CamelCaseToWords) {
  // The first letter is raised and each later capital starts a word, so the "I" of an interface
  // name stands alone.
  const Conversion cases[] = {
      {"AdMaxDebugger", "Ad Max Debugger"},
      {"AdjustDebugger", "Adjust Debugger"},
      {"adService", "Ad Service"},
      {"IAdService", "I Ad Service"},
      {"a", "A"},
      {"", ""},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(StringExtension::CamelCaseToWords(c.input), c.expected) << c.input;
  }
}

TEST(StringExtensionTest, EnumToSnakeCaseUsesTheRegisteredName) {
  EXPECT_EQ(StringExtension::EnumToSnakeCase(EAdFormat::RewardedVideo), "rewarded_video");
  EXPECT_EQ(StringExtension::EnumToSnakeCase(EAdFormat::AppOpen), "app_open");
  // No name is registered for 9, so the number itself is returned as text.
  EXPECT_EQ(StringExtension::EnumToSnakeCase(static_cast<EAdFormat>(9)), "9");
}

}  // namespace
}  // namespace quarlo::test
