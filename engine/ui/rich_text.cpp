/*
 * Splits marked-up text into plain text and styled runs in one pass from left to right. The parser
 * offers each bracketed piece to RunBuilder, which either takes it as a tag, closing the current
 * run and changing the style, or refuses it, leaving it as text. The builder writes straight into
 * the caller's plain and runs, whose sizes it relies on, so both are cleared before it starts.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <optional>

namespace eng {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHex(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given; ff8000 becomes 1, 128/255, 0, 1.
  float channel[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

// Accepts the value bare or in double quotes; names must match exactly, in lower case.
std::optional<Color> ParseColorValue(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", Color::white}, {"black", Color::black}, {"red", Color::red},
      {"green", Color::green}, {"blue", Color::blue},   {"yellow", Color::yellow},
      {"grey", Color::grey},   {"gray", Color::grey},
  };
  for (const Named& n : kNames) {
    if (n.name == value) return n.color;
  }
  return std::nullopt;
}

class RunBuilder {
 public:
  RunBuilder(std::string& plain, std::vector<TextRun>& runs) : plain_(plain), runs_(runs) {}

  void Char(char c) { plain_ += c; }
  // A style change closes the stretch written so far.
  void Restyle() {
    Flush();
    start_ = plain_.size();
  }
  void Flush() {
    // Tags with no text between them produce no run.
    if (plain_.size() == start_) return;
    TextRun run{start_, plain_.size() - start_, bold_ > 0, colorDepth_ > 0, Color::white};
    // The depth can exceed the stack, so at depth 10 the last stored colour, index 7, is used.
    if (run.hasColor) run.color = colors_[std::min(colorDepth_, kMaxColors) - 1];
    runs_.push_back(run);
  }

  bool TryTag(std::string_view tag) {
    if (tag == "b") {
      Restyle();
      ++bold_;
      return true;
    }
    if (tag == "/b" && bold_ > 0) {
      Restyle();
      --bold_;
      return true;
    }
    if (tag == "/color" && colorDepth_ > 0) {
      Restyle();
      --colorDepth_;
      return true;
    }
    constexpr std::string_view kColor = "color=";
    if (tag.substr(0, kColor.size()) == kColor) {
      const std::optional<Color> c = ParseColorValue(tag.substr(kColor.size()));
      // Refused before Restyle, so a bad colour does not split the run.
      if (!c) return false;
      Restyle();
      // Deeper nesting than the stack holds keeps the innermost colour it has.
      if (colorDepth_ < kMaxColors) colors_[colorDepth_] = *c;
      // Counted even when the colour was not stored, so that each closing tag still undoes its own
      // opening one.
      ++colorDepth_;
      return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t kMaxColors = 8;
  std::string& plain_;
  std::vector<TextRun>& runs_;
  std::size_t start_ = 0;
  int bold_ = 0;
  std::size_t colorDepth_ = 0;
  std::array<Color, kMaxColors> colors_{};
};

}  // namespace

void ParseRichText(std::string_view source, std::string& plain, std::vector<TextRun>& runs) {
  plain.clear();
  runs.clear();
  RunBuilder builder(plain, runs);
  std::size_t i = 0;
  while (i < source.size()) {
    if (source[i] == '<') {
      const std::size_t close = source.find('>', i + 1);
      if (close != std::string_view::npos && builder.TryTag(source.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    // Copies only one character of a refused piece, so a real tag after a stray opening bracket is
    // still found.
    builder.Char(source[i]);
    ++i;
  }
  // Closes the last stretch, which no tag follows.
  builder.Flush();
}

}  // namespace eng
