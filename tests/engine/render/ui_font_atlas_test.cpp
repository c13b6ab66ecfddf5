// The UI glyph bakes, on the CPU only: which sizes are baked, when a bake is made again, and that
// the baked glyphs advance exactly as the headless text metrics say.
#include "engine/render/ui_font_atlas.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <vector>

#include "engine/ui/ui_fonts.h"

namespace eng {
namespace {

std::shared_ptr<const UiFonts> SystemFonts() {
  static const std::shared_ptr<const UiFonts> fonts = []() -> std::shared_ptr<const UiFonts> {
    const std::vector<std::filesystem::path> folders = SystemFontFolders();
    const std::optional<UiFontFiles> files = FindUiFontFiles(folders);
    if (!files) return nullptr;
    std::string error;
    return UiFonts::Load(files->regular, files->bold, error);
  }();
  return fonts;
}

TEST(UiFontAtlas, BakeSizesAreWholePixelsThenTenthSteps) {
  float previous = 0;
  for (float pixels = 0.5f; pixels < 400; pixels *= 1.013f) {
    const float bake = UiFontAtlas::BakeSize(pixels);
    SCOPED_TRACE(pixels);
    EXPECT_GE(bake, previous);
    previous = bake;
    if (pixels >= UiFontAtlas::kMaxBakeSize) {
      EXPECT_EQ(bake, UiFontAtlas::kMaxBakeSize);
    } else if (pixels > 1) {
      // Never drawn enlarged, and never shrunk by more than a tenth (plus the rounding).
      EXPECT_GE(bake, pixels - 0.011f);
      EXPECT_LE(bake, std::max(std::ceil(pixels), pixels * 1.1f + 1));
    }
    EXPECT_EQ(bake, std::round(bake));
  }
  EXPECT_EQ(UiFontAtlas::BakeSize(std::nanf("")), 1);
  EXPECT_EQ(UiFontAtlas::BakeSize(-5), 1);
}

// The window places glyphs by the headless metrics; the bakes' own advances must agree, or a
// glyph's picture would not fill the room the layout gave it.
TEST(UiFontAtlas, BakedGlyphsAdvanceAsTheTextMetricsSay) {
  std::vector<std::pair<const char*, std::shared_ptr<const UiFonts>>> sets = {
      {"built-in", UiFonts::BuiltIn()}};
  if (SystemFonts()) sets.emplace_back("system", SystemFonts());
  for (const auto& [name, fonts] : sets) {
    for (bool bold : {false, true}) {
      for (float size : {13.0f, 40.0f}) {
        SCOPED_TRACE(std::string(name) + (bold ? " bold " : " regular ") + std::to_string(size));
        const FontFace& face = fonts->Face(bold);
        UiFontAtlas atlas;
        atlas.BeginFrame(fonts, 1);
        for (const GlyphRange& r : UiGlyphRanges()) {
          for (char32_t c = r.first; c <= r.last; ++c) atlas.Require(face, size, face.Shown(c));
        }
        ASSERT_EQ(atlas.BakeMissing(), 1);
        const UiFontAtlas::Bake* bake = atlas.Find(face, size);
        ASSERT_TRUE(bake && bake->font);
        for (const GlyphRange& r : UiGlyphRanges()) {
          for (char32_t c = r.first; c <= r.last; ++c) {
            const ImFontGlyph* g = bake->font->FindGlyphNoFallback(static_cast<ImWchar>(c));
            // What the metrics say the face has is exactly what was baked.
            ASSERT_EQ(g != nullptr, face.Shown(c) == c) << std::hex << static_cast<unsigned>(c);
            if (g) {
              ASSERT_NEAR(g->AdvanceX, face.Advance(c) * size, 2e-3f)
                  << std::hex << static_cast<unsigned>(c);
            }
          }
        }
      }
    }
  }
}

TEST(UiFontAtlas, BakesOnlyWhatANewSizeOrCharacterNeeds) {
  const std::shared_ptr<const UiFonts> fonts = UiFonts::BuiltIn();
  const FontFace& face = fonts->Face(false);
  UiFontAtlas atlas;
  std::int64_t frame = 0;
  auto frameWith = [&](std::initializer_list<std::pair<float, char32_t>> glyphs) {
    atlas.BeginFrame(fonts, ++frame);
    for (const auto& [size, c] : glyphs) atlas.Require(face, size, c);
    return atlas.BakeMissing();
  };
  EXPECT_EQ(frameWith({{20, U'A'}, {20, U'B'}}), 1);
  EXPECT_EQ(frameWith({{20, U'A'}, {20, U'B'}}), 0);  // a steady frame bakes nothing
  EXPECT_EQ(frameWith({{20, 0xE9}}), 1);              // a new character, past ASCII
  EXPECT_EQ(frameWith({{20, 0xE9}, {20, U'z'}}), 0);  // ASCII was there from the start
  // A resize: the same text now wants other sizes, each baked once.
  EXPECT_EQ(frameWith({{30, U'A'}, {90, U'A'}}), 2);
  EXPECT_EQ(frameWith({{30, U'A'}, {90, U'A'}}), 0);
  // A large bake holds only what was asked for.
  EXPECT_EQ(frameWith({{90, U'B'}}), 1);
  EXPECT_EQ(atlas.bakeCount(), 3u);
  EXPECT_EQ(atlas.bakesDone(), 5);

  // Sizes left unused for long are let go; those in use stay.
  frame += UiFontAtlas::kIdleFrames;
  frameWith({{90, U'B'}});
  EXPECT_EQ(atlas.bakeCount(), 1u);
  EXPECT_TRUE(atlas.Find(face, 90));
  EXPECT_FALSE(atlas.Find(face, 20));

  // Other fonts: nothing of the old ones is kept.
  if (const std::shared_ptr<const UiFonts> other = SystemFonts()) {
    atlas.BeginFrame(other, ++frame);
    EXPECT_EQ(atlas.bakeCount(), 0u);
  }
}

}  // namespace
}  // namespace eng
