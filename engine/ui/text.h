#pragma once
// A label: a string drawn in its rect at a font size, aligned by one of the nine anchors (each
// line on its own). With rich text on, the string's markup (see rich_text.h) is taken out of what
// is shown and turned into styled runs; the window draws the runs, tests read displayText().
//
// In a layout a text asks for the room its shown string takes in the UI's fonts (ui_fonts.h):
// its widest line by its number of lines times the font size, in canvas units. Changing the
// string, the size or the rich-text flag asks the layout around it to rebuild.
//
// With best fit on, a string too big for the rect is drawn smaller, at the largest whole size
// down to minFontSize at which all its lines fit; below that it runs over. A fixed box (a row of
// the console, a button) thus stays readable with a long string. What it asks of a layout stays
// the room at the font size.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_alignment.h"

namespace eng {

class Text final : public Graphic {
  SF_TYPE(Text)

  GraphicKind kind() const override { return GraphicKind::Text; }

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  UiAlignment alignment() const { return alignment_; }
  void SetAlignment(UiAlignment alignment) { alignment_ = alignment; }
  bool richText() const { return richText_; }
  void SetRichText(bool value);
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool value) { bestFit_ = value; }
  int minFontSize() const { return minFontSize_; }
  void SetMinFontSize(int size) { minFontSize_ = size; }
  // The size the string is drawn at: the font size, or with best fit what fits the rect.
  int shownFontSize() const;

  // What is shown: the string without its markup (the string itself without rich text).
  const std::string& displayText() const;
  const std::vector<TextRun>& runs() const;

  // The room the shown string takes at the font size, in canvas units (0 by 0 when empty).
  Vec2 PreferredSize() const;
  // Asks the layout around the text to measure it again.
  void LayoutChanged();

  template <class V>
  void Fields(V& v) {
    Graphic::Fields(v);
    v("text", text_);
    v("fontSize", fontSize_);
    v("alignment", alignment_);
    v("richText", richText_);
    v("bestFit", bestFit_);
    v("minFontSize", minFontSize_);
  }

 private:
  void Parse() const;

  std::string text_;
  int fontSize_ = 14;
  UiAlignment alignment_ = UiAlignment::UpperLeft;
  bool richText_ = true;
  bool bestFit_ = false;
  int minFontSize_ = 10;
  // Parsed at first use after a change: labels set every frame to the same string cost nothing.
  mutable std::string parsedFrom_;
  mutable bool parsedRich_ = false;
  mutable bool parsed_ = false;
  mutable std::string display_;
  mutable std::vector<TextRun> runs_;
};

}  // namespace eng
