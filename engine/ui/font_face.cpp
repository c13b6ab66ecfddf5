#include "engine/ui/font_face.h"

#include <stb_truetype.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

constexpr std::array<GlyphRange, 8> kRanges{{
    {0x20, 0x7E},
    {0xA0, 0xFF},
    {0x2013, 0x2014},  // en and em dash
    {0x2018, 0x201E},  // curly quotes
    {0x2022, 0x2022},  // bullet
    {0x2026, 0x2026},  // ellipsis
    {0x20AC, 0x20AC},  // euro
    {0xFFFD, 0xFFFD},
}};

constexpr int SlotCount() {
  int n = 0;
  for (const GlyphRange& r : kRanges) n += static_cast<int>(r.last - r.first) + 1;
  return n;
}

// The pixel font's cell: every glyph advances 7 pixels at its size of 13.
constexpr float kBuiltInAdvance = 7.0f / 13.0f;

constexpr std::uint32_t Tag(const char (&s)[5]) {
  return (std::uint32_t{static_cast<unsigned char>(s[0])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(s[1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(s[2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(s[3])};
}

std::uint32_t Read32(std::span<const unsigned char> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

// The font reader trusts the offsets it finds, so a truncated or damaged file is refused here:
// the table directory and every table it lists must lie inside the bytes, and the tables the
// metrics need must be there.
bool CheckTables(std::span<const unsigned char> b, std::string& why) {
  if (b.size() < 12) {
    why = "too short to be a font";
    return false;
  }
  const std::uint32_t tag = Read32(b, 0);
  if (tag != 0x00010000u && tag != Tag("true") && tag != Tag("OTTO")) {
    why = "not a TrueType or OpenType font";
    return false;
  }
  const std::size_t tables = (std::size_t{b[4]} << 8) | b[5];
  if (12 + tables * 16 > b.size()) {
    why = "its table directory runs past the end of the file";
    return false;
  }
  constexpr std::array<std::uint32_t, 5> kNeeded{Tag("cmap"), Tag("head"), Tag("hhea"), Tag("hmtx"),
                                                 Tag("maxp")};
  unsigned found = 0;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + i * 16;
    const std::uint64_t offset = Read32(b, entry + 8);
    const std::uint64_t length = Read32(b, entry + 12);
    if (offset + length > b.size()) {
      why = "a table runs past the end of the file";
      return false;
    }
    const std::uint32_t name = Read32(b, entry);
    for (std::size_t k = 0; k < kNeeded.size(); ++k) {
      if (name == kNeeded[k]) found |= 1u << k;
    }
  }
  if (found != (1u << kNeeded.size()) - 1) {
    why = "it lacks a table the metrics need (cmap, head, hhea, hmtx, maxp)";
    return false;
  }
  return true;
}

}  // namespace

std::span<const GlyphRange> UiGlyphRanges() { return kRanges; }

int FontFace::Slot(char32_t c) {
  int base = 0;
  for (const GlyphRange& r : kRanges) {
    if (c >= r.first && c <= r.last) return base + static_cast<int>(c - r.first);
    base += static_cast<int>(r.last - r.first) + 1;
  }
  return -1;
}

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = file.string() + ": read failed";
    return nullptr;
  }
  return FromBytes(std::move(bytes), file.string(), error);
}

std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<unsigned char> bytes, std::string name,
                                              std::string& error) {
  std::string why;
  stbtt_fontinfo info{};
  if (!CheckTables(bytes, why)) {
    error = name + ": " + why;
    return nullptr;
  }
  if (!stbtt_InitFont(&info, bytes.data(), 0)) {
    error = name + ": the font reader refused it";
    return nullptr;
  }
  std::unique_ptr<FontFace> face(new FontFace);
  face->name_ = std::move(name);
  // The same scale the window's glyph baker uses: ascent minus descent is one pixel of size.
  const float perPixel = stbtt_ScaleForPixelHeight(&info, 1.0f);
  face->advance_.assign(SlotCount(), -1.0f);
  for (const GlyphRange& r : kRanges) {
    for (char32_t c = r.first; c <= r.last; ++c) {
      const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
      if (glyph == 0) continue;
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
      face->advance_[static_cast<std::size_t>(Slot(c))] = static_cast<float>(advance) * perPixel;
    }
  }
  bool found = false;
  for (char32_t candidate : {U'\uFFFD', U'?', U' '}) {
    const float a = face->advance_[static_cast<std::size_t>(Slot(candidate))];
    if (a < 0) continue;
    face->standIn_ = candidate;
    face->standInAdvance_ = a;
    found = true;
    break;
  }
  if (!found) {
    error = face->name_ + ": has none of the characters UI text needs";
    return nullptr;
  }
  face->bytes_ = std::move(bytes);
  return face;
}

std::unique_ptr<FontFace> FontFace::BuiltIn() {
  std::unique_ptr<FontFace> face(new FontFace);
  face->name_ = "built-in";
  face->advance_.assign(SlotCount(), -1.0f);
  // The pixel font holds Latin-1 and no more.
  for (char32_t c = 0x20; c <= 0xFF; ++c) {
    const int slot = Slot(c);
    if (slot >= 0) face->advance_[static_cast<std::size_t>(slot)] = kBuiltInAdvance;
  }
  face->standIn_ = U'?';
  face->standInAdvance_ = kBuiltInAdvance;
  return face;
}

char32_t FontFace::Shown(char32_t c) const {
  const int slot = Slot(c);
  return slot >= 0 && advance_[static_cast<std::size_t>(slot)] >= 0 ? c : standIn_;
}

float FontFace::Advance(char32_t c) const {
  const int slot = Slot(c);
  if (slot < 0) return standInAdvance_;
  const float a = advance_[static_cast<std::size_t>(slot)];
  return a >= 0 ? a : standInAdvance_;
}

}  // namespace eng
