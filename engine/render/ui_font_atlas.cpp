#include "engine/render/ui_font_atlas.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr float kWholePixelSizes = 32;
constexpr float kStep = 1.1f;
constexpr float kAsciiUpTo = 64;

bool SameSize(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

UiFontAtlas::UiFontAtlas() = default;

UiFontAtlas::~UiFontAtlas() {
  for (const std::unique_ptr<Bake>& b : bakes_) Release(*b);
}

float UiFontAtlas::BakeSize(float pixels) {
  if (!(pixels > 1)) return 1;
  if (pixels <= kWholePixelSizes) return std::ceil(pixels - 0.01f);
  if (pixels >= kMaxBakeSize) return kMaxBakeSize;
  const float steps = std::ceil(std::log(pixels / kWholePixelSizes) / std::log(kStep) - 1e-4f);
  // Up to whole pixels: rounding down could bake below the size drawn.
  return std::min(kMaxBakeSize, std::ceil(kWholePixelSizes * std::pow(kStep, steps) - 0.01f));
}

void UiFontAtlas::Release(Bake& bake) {
  if (bake.texture != 0) glDeleteTextures(1, &bake.texture);
  bake.texture = 0;
}

void UiFontAtlas::BeginFrame(const std::shared_ptr<const UiFonts>& fonts, std::int64_t frame) {
  frame_ = frame;
  last_ = nullptr;
  const bool otherFonts = fonts != fonts_;
  fonts_ = fonts;
  std::erase_if(bakes_, [&](const std::unique_ptr<Bake>& b) {
    if (!otherFonts && frame_ - b->lastUsed <= kIdleFrames) return false;
    Release(*b);
    return true;
  });
}

UiFontAtlas::Bake* UiFontAtlas::Entry(const FontFace& face, float size) {
  if (last_ && last_->face == &face && SameSize(last_->size, size)) return last_;
  for (const std::unique_ptr<Bake>& b : bakes_) {
    if (b->face == &face && SameSize(b->size, size)) return last_ = b.get();
  }
  return nullptr;
}

void UiFontAtlas::Require(const FontFace& face, float bakeSize, char32_t shown) {
  shown = face.Shown(shown);  // never a character the face's checks passed over
  Bake* bake = Entry(face, bakeSize);
  if (!bake) {
    auto made = std::make_unique<Bake>();
    made->face = &face;
    made->size = bakeSize;
    if (bakeSize <= kAsciiUpTo) {
      // Only what the face has: the baker must not meet a character the checks passed over.
      for (char32_t c = 0x20; c <= 0x7E; ++c) {
        if (face.Shown(c) == c) made->chars.push_back(c);
      }
    }
    bakes_.push_back(std::move(made));
    bake = last_ = bakes_.back().get();
  }
  bake->lastUsed = frame_;
  const auto at = std::lower_bound(bake->chars.begin(), bake->chars.end(), shown);
  if (at != bake->chars.end() && *at == shown) return;
  bake->chars.insert(at, shown);
  bake->stale = true;
}

int UiFontAtlas::BakeMissing() {
  int baked = 0;
  for (const std::unique_ptr<Bake>& b : bakes_) {
    if (!b->stale) continue;
    Rebake(*b);
    ++baked;
  }
  bakesDone_ += baked;
  return baked;
}

void UiFontAtlas::Rebake(Bake& bake) {
  bake.stale = false;
  bake.pixelsChanged = true;
  bake.ranges.clear();
  for (std::size_t i = 0; i < bake.chars.size();) {
    std::size_t j = i;
    while (j + 1 < bake.chars.size() && bake.chars[j + 1] == bake.chars[j] + 1) ++j;
    bake.ranges.push_back(static_cast<ImWchar>(bake.chars[i]));
    bake.ranges.push_back(static_cast<ImWchar>(bake.chars[j]));
    i = j + 1;
  }
  bake.ranges.push_back(0);

  bake.atlas = std::make_unique<ImFontAtlas>();
  ImFontAtlas& atlas = *bake.atlas;
  atlas.Flags = ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
  atlas.TexGlyphPadding = 1;
  ImFontConfig config;
  config.SizePixels = bake.size;
  config.GlyphRanges = bake.ranges.data();
  if (bake.face->builtIn()) {
    bake.font = atlas.AddFontDefault(&config);
  } else {
    // Small sizes sample between pixels, so they get finer horizontal detail.
    config.OversampleH = bake.size <= 24 ? 3 : bake.size <= 48 ? 2 : 1;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    config.FontDataOwnedByAtlas = false;  // the face keeps its bytes for as long as the bake
    const std::span<const unsigned char> bytes = bake.face->bytes();
    bake.font = atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), bake.size, &config,
                                           bake.ranges.data());
  }
  if (!atlas.Build()) {
    // Its texts stay undrawn; the chars it was asked for keep it from being tried every frame.
    bake.font = nullptr;
    Log::Error("UI font: cannot bake " + bake.face->name() + " at " +
               std::to_string(static_cast<int>(bake.size)) + " pixels");
  }
}

void UiFontAtlas::Upload() {
  for (const std::unique_ptr<Bake>& b : bakes_) {
    if (!b->pixelsChanged || !b->font) continue;
    b->pixelsChanged = false;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    b->atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
    if (!pixels) continue;
    if (b->texture == 0) glGenTextures(1, &b->texture);
    glBindTexture(GL_TEXTURE_2D, b->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One channel of coverage, read as white with that alpha by ImGui's shader.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The pixels are on the card now; the atlas keeps only its glyph table.
    b->atlas->ClearTexData();
  }
}

const UiFontAtlas::Bake* UiFontAtlas::Find(const FontFace& face, float bakeSize) const {
  for (const std::unique_ptr<Bake>& b : bakes_) {
    if (b->face == &face && SameSize(b->size, bakeSize)) return b.get();
  }
  return nullptr;
}

}  // namespace eng
