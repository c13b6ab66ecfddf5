#pragma once
// The horizontal metrics of one typeface, for laying out UI text without a display: each
// character's advance per pixel of font size and the stand-in for characters the face lacks,
// with the font file's bytes, from which the window bakes the very same glyphs. Advances scale
// linearly with the size (no hinting, no pixel snapping), so a text measured at a canvas's
// reference size and drawn at any screen size lines up to the pixel; a line is as tall as the
// font size.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct GlyphRange {
  char32_t first;
  char32_t last;  // inclusive
};

// The characters UI text can show: printable ASCII and Latin-1, the dashes, quotes, bullet and
// ellipsis of general punctuation, the euro sign and the replacement character. Anything else is
// drawn as the face's stand-in.
std::span<const GlyphRange> UiGlyphRanges();

class FontFace {
 public:
  // A TrueType file (glyph outlines, not CFF). Null with the file and the reason in error.
  static std::unique_ptr<FontFace> Load(const std::filesystem::path& file, std::string& error);
  // The same from bytes already read; name is what error messages call them.
  static std::unique_ptr<FontFace> FromBytes(std::vector<unsigned char> bytes, std::string name,
                                             std::string& error);
  // The window's built-in pixel font: 7 pixels wide for every 13 of size.
  static std::unique_ptr<FontFace> BuiltIn();

  bool builtIn() const { return bytes_.empty(); }
  // Where the face came from; "built-in" for the pixel font.
  const std::string& name() const { return name_; }
  std::span<const unsigned char> bytes() const { return bytes_; }

  // The character drawn for c: c when the face has it within UiGlyphRanges, else the stand-in
  // (the replacement character, or '?', or a space, whichever the face has first).
  char32_t Shown(char32_t c) const;
  // The advance of Shown(c) at a font size of one pixel.
  float Advance(char32_t c) const;
  char32_t standIn() const { return standIn_; }

 private:
  FontFace() = default;
  // Index of c in UiGlyphRanges, or -1.
  static int Slot(char32_t c);

  std::string name_;
  std::vector<unsigned char> bytes_;
  std::vector<float> advance_;  // per slot; negative where the face has no glyph
  char32_t standIn_ = U'?';
  float standInAdvance_ = 0;
};

}  // namespace eng
