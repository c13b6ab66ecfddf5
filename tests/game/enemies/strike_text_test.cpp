/*
 * Runs tables of strike texts through ParseStrike and ParseAreaStrike, with each row's area flag
 * picking the parser. The first test checks the parsed kind, multiplier and radius, and does so
 * under a decimal-comma locale where one is installed. The second checks that a bad text gives no
 * value and fills the error string with a reason.
 */
#include "game/enemies/strike_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace game {
namespace {

using K = KnockBackType;

TEST(StrikeTextTest, MeleeAndAreaTextsReadTheirKindMultiplierAndRadius) {
  struct Case {
    const char* text;
    bool area;
    K kind;
    float multiplier;
    float radius;
  };
  // The first character picks the kind and the rest is the multiplier, so "31.5" is Strong times
  // 1.5. An area text has a one-digit multiplier and then the radius: "622.5" is Inplace, 2, 2.5.
  const Case cases[] = {
      {"31.5", false, K::Strong, 1.5f, 0},
      {"11", false, K::Slight, 1, 0},
      {"70.25", false, K::Electrocuted, 0.25f, 0},
      {"02", false, K::None, 2, 0},
      {"3110", true, K::Strong, 1, 10},
      {"622.5", true, K::Inplace, 2, 2.5f},
      {"510.5", true, K::Webbed, 1, 0.5f},
  };
  // A locale with a decimal comma must not change what the clips mean.
  const char* comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto s = c.area ? ParseAreaStrike(c.text, error) : ParseStrike(c.text, error);
    ASSERT_TRUE(s.has_value()) << error;
    EXPECT_EQ(s->kind, c.kind);
    EXPECT_FLOAT_EQ(s->multiplier, c.multiplier);
    EXPECT_FLOAT_EQ(s->radius, c.radius);
  }
  if (comma) std::setlocale(LC_NUMERIC, "C");
}

TEST(StrikeTextTest, AMalformedTextIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    bool area;
    const char* error;
  };
  // "31e39" fails because 1e39 is beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {"", false, "\"\": the strike text is empty"},
      {"91", false, "the knock-back digit must be 0 to 7, not '9'"},
      {"x1", false, "not 'x'"},
      {"3", false, "the multiplier \"\" is not a number"},
      {"31,5", false, "the multiplier \"1,5\" is not a number of 0 or more (with \".\""},
      {"3 1", false, "the multiplier \" 1\""},
      {"3-1", false, "the multiplier \"-1\""},
      {"3inf", false, "the multiplier \"inf\""},
      {"31e39", false, "the multiplier \"1e39\""},
      {"3", true, "the second character is the multiplier, one digit"},
      {"3a10", true, "the second character is the multiplier"},
      {"31", true, "the radius \"\" is not a number"},
      {"3110m", true, "the radius \"10m\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto s = c.area ? ParseAreaStrike(c.text, error) : ParseStrike(c.text, error);
    EXPECT_FALSE(s.has_value());
    // A substring search lets a row quote only the part of the message it cares about.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace game
