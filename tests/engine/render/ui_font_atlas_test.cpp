// The UI glyph bakes, on the CPU only: which sizes are baked, when a bake is made again, that the
// baked glyphs advance exactly as the headless text metrics say, and that every glyph, the white
// texel and the line stripes read the same from the shared texture wherever packing put them.
#include "engine/render/ui_font_atlas.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <cstdint>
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

// A texel of the shared texture under texture coordinates (u, v) at a texel's corner.
struct TexelAt {
  int x, y;
};
TexelAt Corner(const AtlasPages& pages, float u, float v) {
  return {static_cast<int>(std::lround(u * AtlasPages::kWidth)),
          static_cast<int>(std::lround(v * static_cast<float>(pages.height())))};
}
std::uint8_t Texel(const AtlasPages& pages, int x, int y) {
  return pages
      .pixels()[static_cast<std::size_t>(y) * AtlasPages::kWidth + static_cast<std::size_t>(x)];
}

// Every glyph's texels, read through its bake's mapping, as the same bake made alone in an atlas
// of its own reads them, after many other bakes came and went and the pages were packed afresh.
TEST(UiFontAtlas, GlyphsReadTheSameWhereverTheirPageLies) {
  std::vector<std::shared_ptr<const UiFonts>> sets = {UiFonts::BuiltIn()};
  if (SystemFonts()) sets.push_back(SystemFonts());
  for (const std::shared_ptr<const UiFonts>& fonts : sets) {
    const FontFace& face = fonts->Face(false);
    SCOPED_TRACE(face.name());
    UiFontAtlas crowded;
    std::int64_t frame = 0;
    for (float size = 8; size <= 120; size = UiFontAtlas::BakeSize(size + 1)) {
      crowded.BeginFrame(fonts, ++frame);
      for (float kept : {14.0f, 48.0f}) crowded.Require(face, kept, face.Shown(U'g'));
      crowded.Require(face, size, face.Shown(U'W'));
      crowded.Require(face, size, face.Shown(0xE9));
      crowded.BakeMissing();
    }
    ASSERT_GT(crowded.pages().repacks(), 1);
    for (float size : {14.0f, 48.0f}) {
      SCOPED_TRACE(size);
      UiFontAtlas alone;
      alone.BeginFrame(fonts, 1);
      alone.Require(face, size, face.Shown(U'g'));
      ASSERT_EQ(alone.BakeMissing(), 1);
      const UiFontAtlas::Bake* a = crowded.Find(face, size);
      const UiFontAtlas::Bake* b = alone.Find(face, size);
      ASSERT_TRUE(a && a->font && b && b->font);
      const AtlasPages::UvMap ma = crowded.UvMapOf(*a), mb = alone.UvMapOf(*b);
      for (char32_t c = 0x21; c <= 0x7E; ++c) {
        const ImFontGlyph* ga = a->font->FindGlyphNoFallback(static_cast<ImWchar>(c));
        const ImFontGlyph* gb = b->font->FindGlyphNoFallback(static_cast<ImWchar>(c));
        ASSERT_EQ(ga != nullptr, gb != nullptr);
        if (!ga || !ga->Visible) continue;
        const TexelAt a0 = Corner(crowded.pages(), ga->U0 * ma.scaleU + ma.offsetU,
                                  ga->V0 * ma.scaleV + ma.offsetV);
        const TexelAt a1 = Corner(crowded.pages(), ga->U1 * ma.scaleU + ma.offsetU,
                                  ga->V1 * ma.scaleV + ma.offsetV);
        const TexelAt b0 =
            Corner(alone.pages(), gb->U0 * mb.scaleU + mb.offsetU, gb->V0 * mb.scaleV + mb.offsetV);
        ASSERT_GT(a1.x, a0.x);
        ASSERT_GT(a1.y, a0.y);
        // One texel beyond the glyph too: bilinear reads reach that far.
        for (int y = -1; y <= a1.y - a0.y; ++y) {
          for (int x = -1; x <= a1.x - a0.x; ++x) {
            ASSERT_EQ(Texel(crowded.pages(), a0.x + x, a0.y + y),
                      Texel(alone.pages(), b0.x + x, b0.y + y))
                << static_cast<char>(c) << " at " << x << ", " << y;
          }
        }
      }
    }
  }
}

// Shapes draw from the shared texture's white texel and line stripes: they must read as those of
// ImGui's own atlas, or the UI's outlines would change their look.
TEST(UiFontAtlas, TheWhiteTexelAndLineStripesReadAsImGuisOwn) {
  ImFontAtlas imgui;
  unsigned char* reference = nullptr;
  int width = 0, height = 0;
  imgui.GetTexDataAsAlpha8(&reference, &width, &height);
  ASSERT_TRUE(reference);
  auto imguiTexel = [&](float u, float v) {
    return reference[static_cast<std::size_t>(std::floor(v * static_cast<float>(height))) *
                         static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(std::floor(u * static_cast<float>(width)))];
  };

  const std::shared_ptr<const UiFonts> fonts = UiFonts::BuiltIn();
  UiFontAtlas atlas;
  std::int64_t frame = 0;
  // Fresh, and again after bakes moved everything.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const AtlasPages& pages = atlas.pages();
    ASSERT_TRUE(atlas.hasLines());
    auto ours = [&](float u, float v) {
      return Texel(pages, static_cast<int>(std::floor(u * AtlasPages::kWidth)),
                   static_cast<int>(std::floor(v * static_cast<float>(pages.height()))));
    };
    EXPECT_EQ(ours(atlas.whiteUv().x, atlas.whiteUv().y), 255);
    for (int n = 0; n <= IM_DRAWLIST_TEX_LINES_WIDTH_MAX; ++n) {
      SCOPED_TRACE(n);
      const ImVec4 a = atlas.lineUvs()[n], b = imgui.TexUvLines[n];
      const float texelsA = (a.z - a.x) * AtlasPages::kWidth;
      const float texelsB = (b.z - b.x) * static_cast<float>(width);
      ASSERT_NEAR(texelsA, texelsB, 1e-3f);
      for (int i = 0; i < static_cast<int>(std::lround(texelsA)); ++i) {
        ASSERT_EQ(ours(a.x + (i + 0.5f) / AtlasPages::kWidth, a.y),
                  imguiTexel(b.x + (i + 0.5f) / static_cast<float>(width), b.y))
            << i;
      }
    }
    for (int i = 0; i < 40; ++i) {
      atlas.BeginFrame(fonts, ++frame);
      atlas.Require(fonts->Face(false), static_cast<float>(10 + i * 7), U'A');
      atlas.BakeMissing();
    }
    ASSERT_GT(atlas.pages().repacks(), 1);
  }
}

}  // namespace
}  // namespace eng
