// Text metrics without a display: the faces read from the system's typeface, the built-in pixel
// font they fall back to, and the room a label asks for in a layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/font_face.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

// Advances at 40 pixels as the window's glyph baker reports them for DejaVu Sans 2.37.
constexpr float kDejaVuA40 = 23.50671f;
constexpr float kDejaVuW40 = 33.97651f;
constexpr float kDejaVuSpace40 = 10.92282f;

std::vector<unsigned char> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The system's typeface (scripts/install-deps.sh installs it); tests that need it skip without.
const std::optional<UiFontFiles>& SystemFiles() {
  // The search runs once, at the first call, and every later test reuses its result, including an
  // empty one.
  static const std::optional<UiFontFiles> files = [] {
    const std::vector<std::filesystem::path> folders = SystemFontFolders();
    return FindUiFontFiles(folders);
  }();
  return files;
}

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body,
// before anything that reads SystemFiles(). The name is compared as well because the search also
// accepts Noto Sans, whose widths would not match the DejaVu constants above.
#define NEED_SYSTEM_FONT()                                                     \
  if (!SystemFiles() || SystemFiles()->regular.filename() != "DejaVuSans.ttf") \
  GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)"

TEST(NextCodePoint, DecodesUtf8AndStandsInForWhatIsNot) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
  };
  const std::vector<Case> cases = {
      {"ascii", "Ab", {U'A', U'b'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x82\xAC!", {0x20AC, U'!'}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      // Each bad byte is one stand-in, and decoding goes on at the next byte.
      {"overlong",
       "\xC0\x80"
       "a",
       {0xFFFD, 0xFFFD, U'a'}},
      {"cut short", "\xE2\x82", {0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"lone continuation", "\x80z", {0xFFFD, U'z'}},
      {"past Unicode", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char32_t> got;
    // The loop has no step of its own: NextCodePoint moves i forward. It must do so for bad bytes
    // too, or this would never end.
    for (std::size_t i = 0; i < c.bytes.size();) got.push_back(NextCodePoint(c.bytes, i));
    EXPECT_EQ(got, c.expected);
  }
}

TEST(FontFace, TheSystemTypefaceAdvancesAsTheGlyphBakerDoes) {
  NEED_SYSTEM_FONT();
  std::string error;
  const std::unique_ptr<FontFace> face = FontFace::Load(SystemFiles()->regular, error);
  ASSERT_TRUE(face) << error;
  // Advance is given for a font size of 1, so it is scaled by 40 to compare with the constants
  // measured at 40 pixels.
  EXPECT_NEAR(face->Advance(U'A') * 40, kDejaVuA40, 1e-3f);
  EXPECT_NEAR(face->Advance(U'W') * 40, kDejaVuW40, 1e-3f);
  EXPECT_NEAR(face->Advance(U' ') * 40, kDejaVuSpace40, 1e-3f);
  // A character outside what UI text shows is the replacement character, at its width.
  EXPECT_EQ(face->Shown(0x4E2D), char32_t{0xFFFD});
  EXPECT_EQ(face->Advance(0x4E2D), face->Advance(0xFFFD));
  EXPECT_EQ(face->Shown(0xE9), char32_t{0xE9});
}

TEST(FontFace, TheBuiltInFontIsSevenPixelsInThirteen) {
  const std::unique_ptr<FontFace> face = FontFace::BuiltIn();
  EXPECT_TRUE(face->builtIn());
  for (char32_t c : {U'i', U'W', U' ', char32_t{0xE9}}) EXPECT_FLOAT_EQ(face->Advance(c) * 13, 7);
  // It has Latin-1 and no more: a euro sign is its '?'.
  EXPECT_EQ(face->Shown(0x20AC), U'?');
  EXPECT_EQ(face->Shown(0xFF), char32_t{0xFF});
}

// Where a table starts in a font's bytes.
std::size_t TableAt(const std::vector<unsigned char>& b, const char* tag) {
  // A TrueType file stores its numbers high byte first. The table count is in bytes 4 and 5, and
  // 16-byte records follow the 12-byte header, each with its tag first and the table's offset at
  // byte 8.
  const std::size_t count = (std::size_t{b[4]} << 8) | b[5];
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* e = &b[12 + i * 16];
    if (std::equal(tag, tag + 4, e)) {
      return (std::size_t{e[8]} << 24) | (std::size_t{e[9]} << 16) | (std::size_t{e[10]} << 8) |
             e[11];
    }
  }
  // ADD_FAILURE marks the test as failed but does not stop it, so the caller carries on with
  // offset 0.
  ADD_FAILURE() << "no table " << tag;
  return 0;
}

// The real font with bytes from at overwritten.
std::vector<unsigned char> Patched(std::vector<unsigned char> b, std::size_t at,
                                   std::vector<unsigned char> bytes) {
  // The vector was passed by value, so the caller's font stays intact and can be patched again for
  // the next case. Nothing is grown here: at plus the number of new bytes must lie within the
  // font.
  std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
  return b;
}

TEST(FontFace, DamagedFilesAreRefusedNamingTheFileAndWhy) {
  NEED_SYSTEM_FONT();
  const std::vector<unsigned char> real = ReadAll(SystemFiles()->regular);
  // The "cut" case below takes the first 2048 bytes, which must exist and must be less than the
  // whole file.
  ASSERT_GT(real.size(), 4096u);
  // The first table's offset pointed past the end of the file.
  const std::vector<unsigned char> pastEnd = Patched(real, 12 + 8, {0x7F});
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* why;
  };
  // Each patched case damages one field and leaves the rest of the real font as it was, so the
  // reason in the error can be tied to that field. For the offset past the end, byte 12 + 8 is the
  // high byte of the first record's offset: 0x7F there puts the table beyond two billion bytes.
  const std::vector<Case> cases = {
      {"empty", {}, "too short"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'f', 'o', 'n', 't', 's', '!', '!'}, "not a TrueType"},
      {"cut", std::vector<unsigned char>(real.begin(), real.begin() + 2048), "past the end"},
      {"offset past end", pastEnd, "past the end"},
      {"CFF outlines", Patched(real, 0, {'O', 'T', 'T', 'O'}), "CFF"},
      {"more metrics than glyphs", Patched(real, TableAt(real, "hhea") + 34, {0xFF, 0xFF}),
       "horizontal metrics"},
      {"glyph index past the outlines",
       Patched(real, TableAt(real, "loca") + 4, {0x7F, 0xFF, 0xFF, 0xFF}), "past the outlines"},
      {"character map past its end",
       Patched(real, TableAt(real, "cmap") + 8, {0x7F, 0xFF, 0xFF, 0x00}),
       "character map points past"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // The bytes come from memory, so the name passed here is what the message has to start its
    // report with. A refusal is a null pointer with error filled in.
    EXPECT_FALSE(FontFace::FromBytes(c.bytes, "fonts/Broken.ttf", error));
    EXPECT_NE(error.find("fonts/Broken.ttf: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(FontFace::Load("/nonexistent/DejaVuSans.ttf", error));
  EXPECT_NE(error.find("/nonexistent/DejaVuSans.ttf: cannot be read"), std::string::npos);
}

TEST(FontFace, CharactersMappedPastTheGlyphCountAreDrawnAsTheStandIn) {
  NEED_SYSTEM_FONT();
  const std::vector<unsigned char> real = ReadAll(SystemFiles()->regular);
  // Forty glyphs and forty metrics: the character map still names glyphs far beyond them.
  std::vector<unsigned char> few = Patched(real, TableAt(real, "maxp") + 4, {0, 40});
  // The metric count has to come down together with the glyph count; a font with more metrics than
  // glyphs is refused, as the damaged files test shows, and would never reach the lookups below.
  few = Patched(few, TableAt(few, "hhea") + 34, {0, 40});
  std::string error;
  const std::unique_ptr<FontFace> face = FontFace::FromBytes(few, "few.ttf", error);
  ASSERT_TRUE(face) << error;
  EXPECT_EQ(face->Shown(U'z'), face->standIn());
  EXPECT_EQ(face->Advance(U'z'), face->Advance(face->standIn()));
}

class FontFolders : public ::testing::Test {
 protected:
  // copy_file does not create folders and throws when the target exists, so the parents are made
  // first and a path can be placed once per test.
  void Place(const std::string& relative, const std::filesystem::path& from) {
    const std::filesystem::path to = dir_.path() / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to);
  }
  // The first folder does not exist, so each search also shows that a missing folder is passed
  // over and the next one is tried.
  std::vector<std::filesystem::path> Folders() const { return {dir_.path() / "none", dir_.path()}; }

  LogCapture log_;
  TempDataDir dir_;
};

TEST_F(FontFolders, FindsThePreferredFamilyAnywhereBelowAFolder) {
  NEED_SYSTEM_FONT();
  // The file holds DejaVu's bytes under Noto's name: the search goes by file name alone.
  Place("odd/place/NotoSans-Regular.ttf", SystemFiles()->regular);
  EXPECT_EQ(FindUiFontFiles(Folders())->regular, dir_.path() / "odd/place/NotoSans-Regular.ttf");
  EXPECT_TRUE(FindUiFontFiles(Folders())->bold.empty());

  // The Noto file is still in place, so this shows that DejaVu wins over it whatever the folder.
  // The bold face is put in another branch to show that the pair need not share a folder.
  Place("deep/er/still/DejaVuSans.ttf", SystemFiles()->regular);
  Place("elsewhere/DejaVuSans-Bold.ttf", SystemFiles()->bold);
  const std::optional<UiFontFiles> files = FindUiFontFiles(Folders());
  ASSERT_TRUE(files);
  EXPECT_EQ(files->regular, dir_.path() / "deep/er/still/DejaVuSans.ttf");
  EXPECT_EQ(files->bold, dir_.path() / "elsewhere/DejaVuSans-Bold.ttf");

  const std::shared_ptr<const UiFonts> fonts = LoadUiFonts(Folders());
  EXPECT_FALSE(fonts->builtIn());
  EXPECT_FALSE(fonts->syntheticBold());
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(FontFolders, NoTypefaceOrADamagedOneFallsBackToTheBuiltInFontSayingWhy) {
  EXPECT_FALSE(FindUiFontFiles(Folders()));
  EXPECT_TRUE(LoadUiFonts(Folders())->builtIn());
  // One warning in total for both calls above.
  ASSERT_EQ(log_.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log_.Contains("neither DejaVuSans.ttf nor NotoSans-Regular.ttf is under " +
                            (dir_.path() / "none").string()));

  // Clearing the log lets the next count stand for the damaged file alone.
  log_.Clear();
  dir_.Write("truetype/dejavu/DejaVuSans.ttf", "not a font at all");
  EXPECT_TRUE(LoadUiFonts(Folders())->builtIn());
  ASSERT_EQ(log_.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log_.Contains((dir_.path() / "truetype/dejavu/DejaVuSans.ttf").string() +
                            ": not a TrueType"));
}

// A bad bold file costs only the bold face: the regular one is still used, bold is made from it,
// and the log says so.
TEST_F(FontFolders, ADamagedBoldFaceKeepsTheRegularOne) {
  NEED_SYSTEM_FONT();
  Place("DejaVuSans.ttf", SystemFiles()->regular);
  dir_.Write("DejaVuSans-Bold.ttf", "truncated");
  const std::shared_ptr<const UiFonts> fonts = LoadUiFonts(Folders());
  EXPECT_FALSE(fonts->builtIn());
  EXPECT_TRUE(fonts->syntheticBold());
  EXPECT_TRUE(log_.Contains("bold text is drawn from the regular face"));
}

TEST(TextLayout, LinesTabsAndControlCharacters) {
  const std::shared_ptr<const UiFonts> fonts = UiFonts::BuiltIn();
  // Widths from the layout are for a font size of 1, where a pixel-font character takes 7/13.
  // Dividing by this turns them into whole characters.
  const float cell = 7.0f / 13.0f;
  struct Case {
    const char* name;
    std::string shown;
    std::vector<float> lineCells;  // each line's width in pixel-font cells
  };
  // A newline at the end opens one more line of width 0, while an empty string has no lines at
  // all. The tab row adds up as 1 + 4 + 1 = 6 cells.
  const std::vector<Case> cases = {
      {"empty", "", {}},
      {"one line", "abc", {3}},
      {"lines", "ab\ncdef\n", {2, 4, 0}},
      {"tab is four spaces", "a\tb", {6}},
      {"carriage return and bell take no room", "a\r\a", {1}},
      {"a bad byte is one stand-in", "\xFF\xFE", {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> widths;
    TextLayout(*fonts, c.shown, {}).ForEachLine([&](std::size_t, std::size_t, float w) {
      widths.push_back(w / cell);
    });
    // A fatal check, since the loop below indexes both lists by the same position.
    ASSERT_EQ(widths.size(), c.lineCells.size());
    for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.lineCells[i], 1e-4f);
  }
}

TEST(TextLayout, BoldStretchesMeasureWithTheBoldFace) {
  NEED_SYSTEM_FONT();
  std::string error;
  const std::shared_ptr<const UiFonts> fonts =
      UiFonts::Load(SystemFiles()->regular, SystemFiles()->bold, error);
  ASSERT_TRUE(fonts) << error;
  std::string plain;
  std::vector<TextRun> runs;
  ParseRichText("W<b>W</b><color=red>W</color>", plain, runs);
  std::vector<PlacedGlyph> glyphs;
  TextLayout layout(*fonts, plain, runs);
  layout.ForEachGlyph(0, plain.size(), [&](const PlacedGlyph& g) { glyphs.push_back(g); });
  ASSERT_EQ(glyphs.size(), 3u);
  const float regular = fonts->Face(false).Advance(U'W');
  const float bold = fonts->Face(true).Advance(U'W');
  // Were both faces equally wide, the position checks below could not tell which one was used.
  EXPECT_GT(bold, regular);
  EXPECT_FALSE(glyphs[0].bold);
  EXPECT_TRUE(glyphs[1].bold);
  // The three stretches are runs 0, 1 and 2. Colour starts a new run but keeps the regular face,
  // so the last W begins after one regular and one bold advance.
  EXPECT_EQ(glyphs[2].run, 2);
  EXPECT_FLOAT_EQ(glyphs[2].x, regular + bold);
  EXPECT_FLOAT_EQ(layout.LineWidth(0, plain.size()), 2 * regular + bold);
}

class TextLayoutTest : public UiFixture {
 protected:
  // The 10 by 10 size is a placeholder that a layout group, a fitter or the test itself replaces.
  // Sizes are applied during Step, so Height and Width are read after one.
  Text& Label(GameObject& parent, const std::string& text, int size) {
    GameObject& o = Widget("Label", {0, 0}, {10, 10}, &parent);
    Text& t = o.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    return t;
  }
  static float Height(const GameObject& o) {
    return o.GetComponent<RectTransform>()->rect().height;
  }
  static float Width(const GameObject& o) { return o.GetComponent<RectTransform>()->rect().width; }
};

TEST_F(TextLayoutTest, AColumnOfLabelsTakesTheirLinesAndGrowsWhenTheyChange) {
  GameObject& group = Widget("Column", {960, 540}, {400, 10});
  auto& column = group.AddComponent<VerticalLayoutGroup>();
  // Axis 0 is the width and axis 1 the height. Expansion is turned off on axis 1 so that each
  // label gets just the height of its lines, and the fitter then sizes the column to their sum.
  column.SetChildControlSize(0, true);
  column.SetChildControlSize(1, true);
  column.SetChildForceExpand(1, false);
  group.AddComponent<ContentSizeFitter>().SetFit(1, FitMode::PreferredSize);
  Text& one = Label(group, "one line", 30);
  Text& two = Label(group, "two\nlines", 20);
  Step();
  // A line is as high as its font size: one line of 30, two of 20, and 70 together, with no
  // spacing or padding added.
  EXPECT_FLOAT_EQ(Height(one.gameObject()), 30);
  EXPECT_FLOAT_EQ(Height(two.gameObject()), 40);
  EXPECT_FLOAT_EQ(Height(group), 70);

  two.SetText("now\nthree\nlines");
  Step();
  // Three lines of 20 plus the 30 above; with the first label at 50 it becomes 50 + 60 = 110.
  EXPECT_FLOAT_EQ(Height(group), 90);
  one.SetFontSize(50);
  Step();
  EXPECT_FLOAT_EQ(Height(group), 110);
}

TEST_F(TextLayoutTest, AFittedLabelIsAsWideAsItsTextInTheUiFonts) {
  NEED_SYSTEM_FONT();
  GameObject& box = Widget("Box", {960, 540}, {600, 100});
  Text& label = Label(box, "AW", 40);
  label.gameObject().AddComponent<ContentSizeFitter>().SetFit(0, FitMode::PreferredSize);
  Step();
  // The fixture starts with the built-in font, where two characters at 40 are about 43.1 wide.
  EXPECT_NEAR(Width(label.gameObject()), 2 * 40 * 7.0f / 13.0f, 1e-3f);

  std::string error;
  // The text is not touched here, so the new width after the next step shows that changing the
  // fonts alone lays the label out again.
  ui().SetFonts(UiFonts::Load(SystemFiles()->regular, SystemFiles()->bold, error));
  Step();
  EXPECT_NEAR(Width(label.gameObject()), kDejaVuA40 + kDejaVuW40, 1e-3f);
  // Markup takes no room; bold does.
  label.SetText("<b>AW</b>");
  Step();
  // The extra 1 keeps a rounding difference from passing as bold.
  EXPECT_GT(Width(label.gameObject()), kDejaVuA40 + kDejaVuW40 + 1);
}

// In the built-in font a character is 7/13 of the size wide and a line the size high, so the
// size that fits is known exactly: a box 130 wide holds 10 characters at 24 (10 * 7 * 24 / 13 is
// 129.2) and not at 25.
TEST_F(TextLayoutTest, BestFitDrawsATooLongStringAtTheLargestSizeThatFitsItsRect) {
  struct Case {
    const char* name;
    std::string text;
    Vec2 box;
    int size;
    bool bestFit;
    int minSize;
    int shown;
  };
  // Best fit only shrinks: "short" would fit at a larger size but stays at 22. Two lines in a
  // height of 30 leave 15 each. The long title has 26 characters, 168 wide at 12, so it runs over
  // instead of going below its minimum. A minimum of 30 above a font size of 20 does not enlarge
  // the text.
  const std::vector<Case> cases = {
      {"fits as it is", "short", {130, 48}, 22, true, 10, 22},
      {"too wide", "ten chars!", {130, 48}, 40, true, 10, 24},
      {"too high: two lines", "a\nb", {130, 30}, 22, true, 10, 15},
      {"never below the smallest size", "a very long title of a row", {130, 48}, 22, true, 12, 12},
      {"best fit off runs over", "ten chars!", {130, 48}, 40, false, 10, 40},
      {"empty keeps its size", "", {130, 48}, 22, true, 10, 22},
      {"a rect of no size takes the smallest", "text", {0, 0}, 22, true, 10, 10},
      {"the smallest above the size is the size", "ten chars!", {130, 48}, 20, true, 30, 20},
  };
  GameObject& box = Widget("Box", {960, 540}, {600, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Labels from earlier cases stay under the box, which has no layout group, so they do not
    // affect one another.
    Text& label = Label(box, c.text, c.size);
    label.GetComponent<RectTransform>()->SetSizeDelta(c.box);
    label.SetBestFit(c.bestFit);
    label.SetMinFontSize(c.minSize);
    Step();
    EXPECT_EQ(label.shownFontSize(), c.shown);
  }
  Text& fitted = Label(box, "ten chars!", 40);
  fitted.GetComponent<RectTransform>()->SetSizeDelta({130, 48});
  fitted.SetBestFit(true);
  Step();
  // The preferred width follows the font size of 40, about 215.4, and not the shown 24. Otherwise
  // a layout would reserve only the shrunken width, and the text would have no room to return to
  // its own size.
  EXPECT_NEAR(fitted.PreferredSize().x, 10 * 7 * 40 / 13.0f, 1e-3f)
      << "a layout still gives it the room at its font size";
}

}  // namespace
}  // namespace eng::test
