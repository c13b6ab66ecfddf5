#include "engine/ui/font_face.h"

#include <stb_truetype.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

// The order of the ranges fixes the slot numbers, and the ranges must not overlap, or a character
// would own two slots. They have to keep U+FFFD, '?' and the space, because FromBytes uses the
// slots of those three without checking for -1.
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

// One slot per character of the ranges: 95 + 96 + 2 + 7 and four single ones make 204.
constexpr int SlotCount() {
  int n = 0;
  for (const GlyphRange& r : kRanges) n += static_cast<int>(r.last - r.first) + 1;
  return n;
}

// The pixel font's cell: every glyph advances 7 pixels at its size of 13.
constexpr float kBuiltInAdvance = 7.0f / 13.0f;

// Packs the four letters with the first one highest, the byte order Read32 uses, so a tag from the
// file compares directly. The fifth char is the literal's closing zero.
constexpr std::uint32_t Tag(const char (&s)[5]) {
  return (std::uint32_t{static_cast<unsigned char>(s[0])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(s[1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(s[2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(s[3])};
}

// No bounds check here or in Read16: the caller first makes sure that the bytes lie inside b.
std::uint32_t Read32(std::span<const unsigned char> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

std::uint32_t Read16(std::span<const unsigned char> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 8) | std::uint32_t{b[at + 1]};
}

struct Table {
  std::size_t offset = 0;
  std::size_t length = 0;
  bool present = false;
};

// Returns false so that a failed check can set its reason and leave in one statement.
bool Fail(std::string& why, const char* reason) {
  why = reason;
  return false;
}

// The cmap's encoding records and their subtables lie inside it; a segment map's arrays fit in
// its declared length.
bool CheckCharacterMap(std::span<const unsigned char> b, const Table& cmap, std::string& why) {
  if (cmap.length < 4) return Fail(why, "its character map is cut short");
  const std::size_t records = Read16(b, cmap.offset + 2);
  if (4 + records * 8 > cmap.length) return Fail(why, "its character map is cut short");
  for (std::size_t i = 0; i < records; ++i) {
    // Each record is 8 bytes, the last four being the subtable's offset from the start of the
    // cmap, not of the file.
    const std::size_t sub = Read32(b, cmap.offset + 4 + i * 8 + 4);
    // Eight bytes cover the format, either form of the length and the segment count read below.
    if (sub + 8 > cmap.length) return Fail(why, "a character map points past its end");
    const std::size_t at = cmap.offset + sub;
    const std::uint32_t format = Read16(b, at);
    const std::size_t length = format >= 8 ? Read32(b, at + 4) : Read16(b, at + 2);
    if (sub + length > cmap.length) return Fail(why, "a character map runs past its end");
    // The field at 6 holds twice the segment count. Each segment takes 2 bytes in each of four
    // arrays, on top of 16 fixed bytes: a field of 20 means 10 segments and at least 96 bytes.
    if (format == 4 && (length < 16 || 16 + Read16(b, at + 6) / 2 * 8 > length)) {
      return Fail(why, "a character map's segments run past its end");
    }
  }
  return true;
}

// The font reader trusts the offsets it finds, so a truncated or damaged file is refused here:
// the table directory and every table it lists lie inside the bytes, the tables the metrics and
// the glyph baker read are there, and their counts and offsets stay inside them.
bool CheckTables(std::span<const unsigned char> b, std::string& why) {
  if (b.size() < 12) return Fail(why, "too short to be a font");
  const std::uint32_t tag = Read32(b, 0);
  if (tag == Tag("OTTO")) return Fail(why, "its outlines are CFF, which UI text does not read");
  if (tag != 0x00010000u && tag != Tag("true")) return Fail(why, "not a TrueType font");
  const std::size_t count = Read16(b, 4);
  // A 12-byte header, then 16 bytes per table: 10 tables need 172 bytes.
  if (12 + count * 16 > b.size()) {
    return Fail(why, "its table directory runs past the end of the file");
  }
  constexpr std::array<std::uint32_t, 7> kTags{Tag("cmap"), Tag("head"), Tag("hhea"), Tag("hmtx"),
                                               Tag("maxp"), Tag("loca"), Tag("glyf")};
  std::array<Table, kTags.size()> t{};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = 12 + i * 16;
    // Widened to 64 bits so that the sum of two 32-bit values cannot wrap round and pass the
    // check.
    const std::uint64_t offset = Read32(b, entry + 8);
    const std::uint64_t length = Read32(b, entry + 12);
    if (offset + length > b.size()) return Fail(why, "a table runs past the end of the file");
    for (std::size_t k = 0; k < kTags.size(); ++k) {
      // If a tag is listed twice, the later entry is the one kept.
      if (Read32(b, entry) == kTags[k]) t[k] = {offset, length, true};
    }
  }
  const Table &cmap = t[0], &head = t[1], &hhea = t[2], &hmtx = t[3], &maxp = t[4], &loca = t[5],
              &glyf = t[6];
  for (const Table& table : t) {
    if (!table.present) {
      return Fail(why, "it lacks a table UI text needs (cmap, head, hhea, hmtx, maxp, loca, glyf)");
    }
  }
  // Long enough for the fields read below: the offset format at 50 in head, the metrics count at
  // 34 in hhea and the glyph count at 4 in maxp.
  if (head.length < 54 || hhea.length < 36 || maxp.length < 6) {
    return Fail(why, "its header tables are cut short");
  }
  const std::size_t glyphs = Read16(b, maxp.offset + 4);
  const std::size_t metrics = Read16(b, hhea.offset + 34);
  // The first glyphs have 4-byte records and the rest only a 2-byte bearing: 100 glyphs with 98
  // metrics need 98 * 4 + 2 * 2 = 396 bytes. metrics > glyphs is tested first because the unsigned
  // subtraction would wrap.
  if (metrics == 0 || metrics > glyphs || hmtx.length < metrics * 4 + (glyphs - metrics) * 2) {
    return Fail(why, "its horizontal metrics do not match its glyph count");
  }
  const bool longOffsets = Read16(b, head.offset + 50) != 0;
  const std::size_t width = longOffsets ? 4 : 2;
  if (loca.length < (glyphs + 1) * width) return Fail(why, "its glyph index is cut short");
  // There is one entry more than there are glyphs, marking where the last outline ends, hence <=.
  for (std::size_t g = 0; g <= glyphs; ++g) {
    const std::size_t at = loca.offset + g * width;
    // Short entries store half the offset, so they are doubled.
    const std::size_t offset = longOffsets ? Read32(b, at) : Read16(b, at) * 2;
    // An offset equal to the table's length is valid: it is the end of the last outline.
    if (offset > glyf.length) return Fail(why, "its glyph index points past the outlines");
  }
  return CheckCharacterMap(b, cmap, why);
}

}  // namespace

std::span<const GlyphRange> UiGlyphRanges() { return kRanges; }

// Adds up the sizes of the ranges passed over: U+2014 is the second character after 95 + 96
// others, so its slot is 192. Gives -1 outside the ranges.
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
  // Must come before stbtt_InitFont, which is given no length and so cannot notice the end of the
  // bytes.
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
  // The mark is negative because 0 is a possible advance for a character the font does have.
  face->advance_.assign(SlotCount(), -1.0f);
  for (const GlyphRange& r : kRanges) {
    for (char32_t c = r.first; c <= r.last; ++c) {
      const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
      // A map that names a glyph the font does not have would send the reader past its tables.
      if (glyph <= 0 || glyph >= info.numGlyphs) continue;
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
      // Kept per pixel of font size: with ascent 1500 and descent -500 a unit is 1/2000, so an
      // advance of 1000 is stored as 0.5 and comes to 10 pixels at size 20.
      face->advance_[static_cast<std::size_t>(Slot(c))] = static_cast<float>(advance) * perPixel;
    }
  }
  bool found = false;
  // In order of preference; the first one the font has stands in for missing characters.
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
    // The codes from 0x7F to 0x9F have no slot and are skipped. Dashes, curly quotes, the euro and
    // the rest above 0xFF keep -1 and so show as '?'.
    if (slot >= 0) face->advance_[static_cast<std::size_t>(slot)] = kBuiltInAdvance;
  }
  face->standIn_ = U'?';
  face->standInAdvance_ = kBuiltInAdvance;
  return face;
}

char32_t FontFace::Shown(char32_t c) const {
  const int slot = Slot(c);
  // The same test as in Advance, so the width measured belongs to the character that is drawn.
  return slot >= 0 && advance_[static_cast<std::size_t>(slot)] >= 0 ? c : standIn_;
}

// Per pixel of font size, so the caller multiplies by the size: the built-in 7/13 gives 14 pixels
// at size 26.
float FontFace::Advance(char32_t c) const {
  const int slot = Slot(c);
  if (slot < 0) return standInAdvance_;
  const float a = advance_[static_cast<std::size_t>(slot)];
  return a >= 0 ? a : standInAdvance_;
}

}  // namespace eng
