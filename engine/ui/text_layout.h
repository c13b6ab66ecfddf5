#pragma once
// How a text's shown string falls into lines and where each character sits, from the faces of
// UiFonts. The layout pass measures with it and the window draws with it, so what is drawn
// takes exactly the room a layout gave it. Lines break at '\n'; a tab is four spaces wide; other
// control characters take no room and draw nothing; bytes that are not UTF-8 draw the stand-in.
// Widths are per pixel of font size: multiply by the size.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/math/vec2.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_fonts.h"

namespace eng {

// The code point at s[i], moving i past it; a byte that does not start a well-formed sequence
// is U+FFFD and moves i by one.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

// One drawn character: x from the line's start per pixel of size; run is the index into runs,
// or -1 for a text without runs.
struct PlacedGlyph {
  char32_t shown;
  float x;
  bool bold;
  int run;
};

class TextLayout {
 public:
  TextLayout(const UiFonts& fonts, std::string_view shown, std::span<const TextRun> runs)
      : fonts_(fonts), shown_(shown), runs_(runs) {}

  // line(begin, end, width) for each line, top first; [begin, end) are bytes of shown without
  // the newline. An empty text has no lines.
  template <class F>
  void ForEachLine(F&& line) const {
    if (shown_.empty()) return;
    std::size_t begin = 0;
    for (;;) {
      const std::size_t nl = shown_.find('\n', begin);
      const std::size_t end = nl == std::string_view::npos ? shown_.size() : nl;
      line(begin, end, LineWidth(begin, end));
      if (nl == std::string_view::npos) return;
      begin = nl + 1;
    }
  }

  // glyph(const PlacedGlyph&) for each drawn character of the line [begin, end).
  template <class F>
  void ForEachGlyph(std::size_t begin, std::size_t end, F&& glyph) const {
    Walk(begin, end, [&](const PlacedGlyph& g) {
      if (g.shown != 0) glyph(g);
    });
  }

  float LineWidth(std::size_t begin, std::size_t end) const;
  // The widest line and the number of lines, per pixel of size; (0, 0) for an empty text.
  Vec2 Extent() const;

 private:
  static bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

  // Every character, skipped ones with shown = 0; returns the width.
  template <class F>
  float Walk(std::size_t begin, std::size_t end, F&& each) const {
    end = std::min(end, shown_.size());
    std::size_t run = 0;
    float x = 0;
    std::size_t i = begin;
    while (i < end) {
      while (run < runs_.size() && i >= runs_[run].begin + runs_[run].length) ++run;
      const bool inRun = run < runs_.size() && i >= runs_[run].begin;
      const bool bold = inRun && runs_[run].bold;
      const int runIndex = inRun ? static_cast<int>(run) : -1;
      const char32_t c = NextCodePoint(shown_, i);
      const FontFace& face = fonts_.Face(bold);
      if (c == U'\t') {
        each(PlacedGlyph{0, x, bold, runIndex});
        x += 4 * face.Advance(U' ');
      } else if (IsControl(c)) {
        each(PlacedGlyph{0, x, bold, runIndex});
      } else {
        each(PlacedGlyph{face.Shown(c), x, bold, runIndex});
        x += face.Advance(c);
      }
    }
    return x;
  }

  const UiFonts& fonts_;
  std::string_view shown_;
  std::span<const TextRun> runs_;
};

}  // namespace eng
