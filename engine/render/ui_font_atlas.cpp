/*
 * Turns font faces into glyph bitmaps at whole-pixel sizes and keeps them, with the white texel
 * and line stripes for shapes, in one GL texture. BeginFrame drops old bakes, Require only records
 * characters and marks bakes stale, BakeMissing rasterises the stale ones into pages on the CPU,
 * and Upload copies changed rows to GL. That order matters: a character required after BakeMissing
 * has no glyph until the next one, and new pages are invisible to GL until Upload. Pages may move
 * as others are added, so mapped coordinates hold only until the next bake.
 */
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

// BakeSize gives whole numbers, so this tolerance absorbs float error without merging two of its
// sizes.
bool SameSize(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

UiFontAtlas::UiFontAtlas() { BuildBase(); }

// Needs the GL context current if Upload ever made the texture.
UiFontAtlas::~UiFontAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void UiFontAtlas::BuildBase() {
  base_ = std::make_unique<ImFontAtlas>();
  ImFontAtlas& atlas = *base_;
  // The builder wants a font: the smallest there is, of one space.
  static const ImWchar kSpace[] = {0x20, 0x20, 0};
  atlas.Flags = ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoPowerOfTwoHeight;
  atlas.TexGlyphPadding = 1;
  ImFontConfig config;
  config.SizePixels = 1;
  config.GlyphRanges = kSpace;
  atlas.AddFontDefault(&config);
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  basePage_ = pixels ? pages_.Add(pixels, width, height) : -1;
  // Frees only the pixels; the white texel and line coordinates stay in base_, where MapBase reads
  // them again after later bakes.
  atlas.ClearTexData();
  if (basePage_ < 0) Log::Error("UI font: cannot make the shared glyph texture");
  MapBase();
}

// Starts from base_'s own coordinates each time, never from the mapped ones, so repeated calls
// don't compound the scale and offset.
void UiFontAtlas::MapBase() {
  hasLines_ = basePage_ >= 0;
  if (!hasLines_) return;
  const AtlasPages::UvMap map = pages_.Map(basePage_);
  auto u = [&](float v) { return v * map.scaleU + map.offsetU; };
  auto v = [&](float w) { return w * map.scaleV + map.offsetV; };
  whiteUv_ = {u(base_->TexUvWhitePixel.x), v(base_->TexUvWhitePixel.y)};
  for (std::size_t i = 0; i < lineUvs_.size(); ++i) {
    const ImVec4& l = base_->TexUvLines[i];
    lineUvs_[i] = {u(l.x), v(l.y), u(l.z), v(l.w)};
  }
}

// Above 32, sizes share steps: 40 lies 2.34 steps up, goes to step 3, 32 * 1.1^3 = 42.6, and bakes
// at 43. Apply it once, to the size drawn: feeding 43 back in gives 47.
float UiFontAtlas::BakeSize(float pixels) {
  // Written as a negation so that NaN lands here too.
  if (!(pixels > 1)) return 1;
  // The 0.01 forgives rounding noise: 13.005 bakes at 13, while 13.2 bakes at 14.
  if (pixels <= kWholePixelSizes) return std::ceil(pixels - 0.01f);
  if (pixels >= kMaxBakeSize) return kMaxBakeSize;
  const float steps = std::ceil(std::log(pixels / kWholePixelSizes) / std::log(kStep) - 1e-4f);
  // Up to whole pixels: rounding down could bake below the size drawn.
  return std::min(kMaxBakeSize, std::ceil(kWholePixelSizes * std::pow(kStep, steps) - 0.01f));
}

void UiFontAtlas::Release(Bake& bake) {
  pages_.Remove(bake.page);
  bake.page = -1;
}

void UiFontAtlas::BeginFrame(const std::shared_ptr<const UiFonts>& fonts, std::int64_t frame) {
  frame_ = frame;
  // The erase below may free the bake this points to.
  last_ = nullptr;
  const bool otherFonts = fonts != fonts_;
  // Assigned only after the comparison above. If this frees the old fonts, their bakes' face
  // pointers dangle until the erase, which must therefore not read through them.
  fonts_ = fonts;
  std::erase_if(bakes_, [&](const std::unique_ptr<Bake>& b) {
    // A bake last used in frame 100 survives frame 700 and goes in frame 701.
    if (!otherFonts && frame_ - b->lastUsed <= kIdleFrames) return false;
    Release(*b);
    return true;
  });
}

// Faces are compared by address. The pointer returned stays good while bakes_ grows, since the
// vector holds owning pointers and not the bakes themselves.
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
        // Pushed in ascending order, which the binary search below relies on.
        if (face.Shown(c) == c) made->chars.push_back(c);
      }
    }
    bakes_.push_back(std::move(made));
    bake = last_ = bakes_.back().get();
  }
  bake->lastUsed = frame_;
  const auto at = std::lower_bound(bake->chars.begin(), bake->chars.end(), shown);
  // A new bake starts out stale, so it still gets baked when its first character is already among
  // the ASCII ones.
  if (at != bake->chars.end() && *at == shown) return;
  // Inserting at the lower bound keeps chars sorted and free of duplicates; Rebake needs both to
  // find runs.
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
  // Counts attempts, failed ones included.
  bakesDone_ += baked;
  return baked;
}

void UiFontAtlas::Rebake(Bake& bake) {
  // Cleared before the work, so a failed bake is tried again only once a new character is
  // required.
  bake.stale = false;
  Release(bake);
  bake.ranges.clear();
  // Merges consecutive characters into inclusive first and last pairs: A, B, C, a becomes A, C, a,
  // a, and then the closing zero.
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
  // Its pixels go into a page of the shared texture: no lines (the base has them) and no height
  // beyond what the glyphs fill.
  atlas.Flags = ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines |
                ImFontAtlasFlags_NoPowerOfTwoHeight;
  atlas.TexGlyphPadding = 1;
  ImFontConfig config;
  config.SizePixels = bake.size;
  // ImGui keeps this pointer without copying, so ranges must not change until the build is done.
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
    return;
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  bake.page = pixels ? pages_.Add(pixels, width, height) : -1;
  // The pixels are in the shared texture now; the atlas keeps only its glyph table.
  atlas.ClearTexData();
  MapBase();
  if (bake.page < 0) {
    bake.font = nullptr;
    Log::Error("UI font: no room in the glyph texture for " + bake.face->name() + " at " +
               std::to_string(static_cast<int>(bake.size)) + " pixels");
  }
}

void UiFontAtlas::Upload() {
  const AtlasPages::Changes& changes = pages_.changes();
  if (!changes.any() || pages_.height() <= 0) return;
  // Zero means not asked yet; GL is queried once.
  if (maxTextureSize_ == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  if (pages_.height() > maxTextureSize_ || AtlasPages::kWidth > maxTextureSize_) {
    Log::Error("UI font: the glyph texture (" + std::to_string(AtlasPages::kWidth) + " x " +
               std::to_string(pages_.height()) + ") is larger than this GL takes (" +
               std::to_string(maxTextureSize_) + ")");
    // Dropping the changes keeps the error from repeating every frame; any earlier texture stays
    // as it was.
    pages_.ClearChanges();
    return;
  }
  // A partial update cannot resize a texture, so a new height sends everything.
  const bool whole = texture_ == 0 || changes.all || textureHeight_ != pages_.height();
  if (texture_ == 0) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One channel of coverage, read as white with that alpha by ImGui's shader.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  } else {
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  // Rows are packed one byte per pixel, and GL's default of 4 would assume padding for widths not
  // divisible by four. The default is restored afterwards for other uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (whole) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasPages::kWidth, pages_.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, pages_.pixels().data());
    textureHeight_ = pages_.height();
  } else {
    // Byte offset of the first changed row; top is inclusive and bottom exclusive.
    const std::size_t first = static_cast<std::size_t>(changes.top) * AtlasPages::kWidth;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changes.top, AtlasPages::kWidth,
                    changes.bottom - changes.top, GL_RED, GL_UNSIGNED_BYTE,
                    pages_.pixels().data() + first);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  pages_.ClearChanges();
  ++uploadsDone_;
}

// Also returns bakes kept from earlier frames and ones whose font is null, so check font before
// drawing.
const UiFontAtlas::Bake* UiFontAtlas::Find(const FontFace& face, float bakeSize) const {
  for (const std::unique_ptr<Bake>& b : bakes_) {
    if (b->face == &face && SameSize(b->size, bakeSize)) return b.get();
  }
  return nullptr;
}

}  // namespace eng
