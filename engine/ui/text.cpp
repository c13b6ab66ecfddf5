#include "engine/ui/text.h"

namespace eng {

void Text::SetText(std::string_view text) {
  if (text != text_) text_.assign(text.data(), text.size());
}

void Text::SetRichText(bool value) { richText_ = value; }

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
