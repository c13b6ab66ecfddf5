#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"

namespace eng {

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text.data(), text.size());
  LayoutChanged();
}

void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  LayoutChanged();
}

void Text::SetRichText(bool value) {
  if (value == richText_) return;
  richText_ = value;
  LayoutChanged();
}

void Text::LayoutChanged() {
  UiSystem* ui = UiSystem::Find(world());
  if (!ui) return;
  // A fitter on the text's own rect, or the group the text sits in; the system ignores rects
  // that have neither.
  RectTransform& rect = rectTransform();
  ui->MarkLayoutDirty(rect);
  if (RectTransform* parent = rect.parentRect()) ui->MarkLayoutDirty(*parent);
}

namespace {

Vec2 ExtentIn(const World& world, const std::string& shown, const std::vector<TextRun>& runs) {
  const UiSystem* ui = UiSystem::Find(world);
  const UiFonts& fonts = ui ? ui->fonts() : *UiFonts::BuiltIn();
  return TextLayout(fonts, shown, runs).Extent();
}

}  // namespace

Vec2 Text::PreferredSize() const {
  const Vec2 extent = ExtentIn(world(), displayText(), runs());
  const float size = static_cast<float>(std::max(fontSize_, 0));
  return {extent.x * size, extent.y * size};
}

int Text::shownFontSize() const {
  const int full = std::max(fontSize_, 0);
  if (!bestFit_ || full == 0) return full;
  const Vec2 extent = ExtentIn(world(), displayText(), runs());
  const UiRect box = rectTransform().rect();
  // Per pixel of size the text is extent wide and high: the box allows box / extent pixels.
  float fits = static_cast<float>(full);
  if (extent.x > 0) fits = std::min(fits, box.width / extent.x);
  if (extent.y > 0) fits = std::min(fits, box.height / extent.y);
  if (!(fits >= 0)) fits = 0;  // a rect of no size, or NaN from a broken layout
  const int floor = std::clamp(minFontSize_, 0, full);
  return std::max(floor, static_cast<int>(fits));
}

void Text::Parse() const {
  if (parsed_ && parsedRich_ == richText_ && parsedFrom_ == text_) return;
  if (richText_) {
    ParseRichText(text_, display_, runs_);
  } else {
    display_ = text_;
    runs_.clear();
    if (!text_.empty()) runs_.push_back({0, text_.size(), false, false, Color::white});
  }
  parsedFrom_ = text_;
  parsedRich_ = richText_;
  parsed_ = true;
}

const std::string& Text::displayText() const {
  Parse();
  return display_;
}

const std::vector<TextRun>& Text::runs() const {
  Parse();
  return runs_;
}

}  // namespace eng

SF_REGISTER(eng::Text, "Eng.Text", SF_BASES(eng::Graphic));
