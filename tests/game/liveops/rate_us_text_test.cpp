// The player's feedback as the rating event carries it: control characters out, at most 100
// characters, never a character cut in half, and bytes that are not UTF-8 dropped.
#include "game/liveops/rate_us_text.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(RatingReviewTextTest, CleansAndCutsTheTypedText) {
  struct Case {
    const char* what;
    std::string typed;
    std::string sent;
  };
  const std::string e = "\xC3\xA9";            // é, two bytes
  const std::string cat = "\xF0\x9F\x90\xB1";  // a cat face, four bytes
  const Case cases[] = {
      {"empty", "", ""},
      {"plain", "Fun game, too many ads", "Fun game, too many ads"},
      {"line breaks and tabs", "one\ntwo\r\nthree\tfour", "onetwothreefour"},
      {"escape and delete", "red\x1b[31m\x7f!", "red[31m!"},
      {"a NUL inside", std::string("ab\0cd", 5), "abcd"},
      {"C1 controls",
       "a\xC2\x85"
       "b\xC2\x9F"
       "c",
       "abc"},
      {"exactly 100", std::string(100, 'x'), std::string(100, 'x')},
      {"101 cut to 100", std::string(101, 'x'), std::string(100, 'x')},
      {"controls do not count", "\n\n" + std::string(100, 'x') + "y", std::string(100, 'x')},
      {"two-byte characters count once", Repeat(e, 120), Repeat(e, 100)},
      {"four-byte characters are not cut", Repeat(cat, 99) + "ab", Repeat(cat, 99) + "a"},
      {"a stray continuation byte",
       "a\x80"
       "b",
       "ab"},
      {"a sequence cut short at the end", "ab\xE2\x82", "ab"},
      {"an overlong slash",
       "a\xC0\xAF"
       "b",
       "ab"},
      {"a surrogate",
       "a\xED\xA0\x80"
       "b",
       "ab"},
      {"past the last code point",
       "a\xF4\x90\x80\x80"
       "b",
       "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RatingReviewText(c.typed), c.sent);
  }
}

}  // namespace
}  // namespace game
