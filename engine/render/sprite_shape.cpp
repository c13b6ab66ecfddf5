#include "engine/render/sprite_shape.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

constexpr std::string_view kCameraPrefix = "camera:";
constexpr std::string_view kVideoPrefix = "video:";

std::string_view AfterPrefix(std::string_view sprite, std::string_view prefix) {
  if (sprite.size() <= prefix.size() || !sprite.starts_with(prefix)) return {};
  return sprite.substr(prefix.size());
}

// Whether the name holds the word, its words split at case changes, digits and punctuation
// ("PanelBackground" is panel + background: no "round" in it).
bool HasWord(std::string_view name, std::string_view word) {
  std::size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && !std::isalpha(static_cast<unsigned char>(name[i]))) ++i;
    std::size_t j = i + 1;
    while (j < name.size() && std::islower(static_cast<unsigned char>(name[j]))) ++j;
    // A run of capitals is one word ("HUDRing": HUD, Ring).
    if (j == i + 1) {
      while (j < name.size() && std::isupper(static_cast<unsigned char>(name[j])) &&
             !(j + 1 < name.size() && std::islower(static_cast<unsigned char>(name[j + 1])))) {
        ++j;
      }
    }
    if (i < name.size()) {
      const std::string_view w = name.substr(i, j - i);
      if (w.size() == word.size() &&
          std::equal(w.begin(), w.end(), word.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
          })) {
        return true;
      }
    }
    i = j;
  }
  return false;
}

}  // namespace

std::string_view CameraOfSprite(std::string_view sprite) { return AfterPrefix(sprite, kCameraPrefix); }

std::string_view VideoOfSprite(std::string_view sprite) { return AfterPrefix(sprite, kVideoPrefix); }

SpriteShape ShapeForSprite(std::string_view sprite) {
  if (!CameraOfSprite(sprite).empty()) return SpriteShape::CameraPicture;
  if (!VideoOfSprite(sprite).empty()) return SpriteShape::VideoPicture;
  const bool round = HasWord(sprite, "circle") || HasWord(sprite, "round") ||
                     HasWord(sprite, "dot") || HasWord(sprite, "knob");
  const bool outline = HasWord(sprite, "ring") || HasWord(sprite, "outline") ||
                       HasWord(sprite, "border") || HasWord(sprite, "frame");
  if (HasWord(sprite, "ring") || (outline && round)) return SpriteShape::Ring;
  if (outline) return SpriteShape::RectOutline;
  if (round) return SpriteShape::Circle;
  if (HasWord(sprite, "arrow") || HasWord(sprite, "triangle")) return SpriteShape::Triangle;
  return SpriteShape::Rect;
}

}  // namespace eng
