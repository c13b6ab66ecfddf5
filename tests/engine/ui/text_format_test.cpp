/*
 * Checks the text side of labels in three stages. Number patterns and clock formats are compared
 * as finished strings. Markup is parsed into plain text plus runs that index into it, and a Text
 * component then shows that result, or the raw source when rich text is off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/number_format.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng {
namespace {

TEST(NumberFormat, PatternsOfZeros) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  // Halves round away from zero (2.5 gives 3, -2.5 gives -3), and a negative that rounds to zero
  // loses its minus sign. Zeros before the point are a minimum width, so 125 under "00" keeps all
  // three digits. Rounding may carry into a new digit: 9.96 becomes 10.0.
  const std::vector<Case> cases = {
      {2.4, "0", "2"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {-0.4, "0", "0"},
      {7, "00", "07"},
      {125, "00", "125"},
      {45.67, "0.0", "45.7"},
      {0.04, "0.0", "0.0"},
      {9.96, "0.0", "10.0"},
      {3, "0.00", "3.00"},
      {1234567.0, "0", "1234567"},
      {std::nan(""), "0", "NaN"},
      {-INFINITY, "0.0", "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " as " << c.pattern;
  }
  for (const char* bad : {"", ".0", "0.", "#", "0,0", "0.0.0", "N2"}) {
    EXPECT_THROW(FormatNumber(1, bad), std::invalid_argument) << bad;
  }
}

TEST(NumberFormat, Clocks) {
  EXPECT_EQ(FormatMinutesSeconds(125), "02:05");
  EXPECT_EQ(FormatMinutesSeconds(3600), "60:00");
  EXPECT_EQ(FormatMinutesSeconds(6000), "100:00");
  EXPECT_EQ(FormatMinutesSeconds(0), "00:00");
  EXPECT_EQ(FormatMinutesSeconds(-5), "00:00");

  EXPECT_EQ(FormatHoursMinutesSeconds(600), "00:10:00");
  // 25 hours are 90000 seconds; taking off one day of 86400 leaves 3600, shown as one hour.
  EXPECT_EQ(FormatHoursMinutesSeconds(25 * 3600), "01:00:00") << "days are not shown";
  EXPECT_EQ(FormatHoursMinutesSeconds(3661.9), "01:01:01");
  EXPECT_EQ(FormatHoursMinutesSeconds(-3), "00:00:00");
  EXPECT_EQ(FormatHoursMinutesSeconds(std::nan("")), "00:00:00");
  // 1e300 fits no integer type, so a plain cast would be undefined; it has to read the same as
  // 1e10.
  EXPECT_EQ(FormatHoursMinutesSeconds(1e300), FormatHoursMinutesSeconds(1e10));
}

struct Run {
  std::string text;
  bool bold;
  bool hasColor;
};

std::vector<Run> Runs(const char* source, std::string& plain) {
  std::vector<TextRun> runs;
  ParseRichText(source, plain, runs);
  std::vector<Run> out;
  // Begin and length count in the stripped text, not in the source, so the parse must have filled
  // plain first.
  for (const TextRun& r : runs)
    out.push_back({plain.substr(r.begin, r.length), r.bold, r.hasColor});
  return out;
}

TEST(RichText, TagsBecomeStyledRuns) {
  std::string plain;
  auto runs = Runs("Graphic Settings: <b>HIGH</b>", plain);
  EXPECT_EQ(plain, "Graphic Settings: HIGH");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].text, "HIGH");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_FALSE(runs[0].bold);

  std::vector<TextRun> raw;
  ParseRichText("<color=#00FF00><b>OK</b></color> done", plain, raw);
  EXPECT_EQ(plain, "OK done");
  ASSERT_EQ(raw.size(), 2u);
  EXPECT_TRUE(raw[0].bold && raw[0].hasColor);
  EXPECT_EQ(raw[0].color, (Color{0, 1, 0, 1}));
  EXPECT_FALSE(raw[1].hasColor);

  // What is not markup stays as written.
  for (const char* literal : {"a < b", "x</b>", "<i>soft</i>", "<color=teal>t</color>", "<b"}) {
    // Only the plain text matters here; an unknown tag keeps its closing tag too.
    Runs(literal, plain);
    EXPECT_EQ(plain, literal);
  }
  EXPECT_TRUE(Runs("", plain).empty());
}

class TextTest : public test::UiFixture {};

TEST_F(TextTest, LabelShowsTheTextWithoutItsMarkup) {
  Text& label = Widget("Label", {100, 100}, {200, 40}).AddComponent<Text>();
  label.SetText("x<b>12</b>");
  EXPECT_EQ(label.displayText(), "x12");
  label.SetRichText(false);
  EXPECT_EQ(label.displayText(), "x<b>12</b>");
  // With markup off the whole string is a single run.
  ASSERT_EQ(label.runs().size(), 1u);
}

}  // namespace
}  // namespace eng
