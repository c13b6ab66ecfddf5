/*
 * Chooses a shape for a UI sprite from its name alone. ShapeForSprite tries the picture prefixes
 * first, then tests whole words through SpriteNameHasWord; the first rule that matches wins, so
 * the order of the tests is part of the result. The views returned by CameraOfSprite and
 * VideoOfSprite point into the caller's characters and last only as long as those do.
 */
#include "engine/render/sprite_shape.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

constexpr std::string_view kCameraPrefix = "camera:";
constexpr std::string_view kVideoPrefix = "video:";

// A bare prefix counts as no match: "camera:" alone gives an empty view, and ShapeForSprite goes
// on to the word rules.
std::string_view AfterPrefix(std::string_view sprite, std::string_view prefix) {
  if (sprite.size() <= prefix.size() || !sprite.starts_with(prefix)) return {};
  return sprite.substr(prefix.size());
}

}  // namespace

// Only the name's letters are lowered for the comparison, so a word passed with a capital in it
// never matches.
bool SpriteNameHasWord(std::string_view name, std::string_view word) {
  std::size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && !std::isalpha(static_cast<unsigned char>(name[i]))) ++i;
    std::size_t j = i + 1;
    while (j < name.size() && std::islower(static_cast<unsigned char>(name[j]))) ++j;
    // A run of capitals is one word ("HUDRing": HUD, Ring).
    if (j == i + 1) {
      // Stops before a capital that a small letter follows, since that one begins the next word:
      // in "HUDRing" the run ends before the R.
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
    // If only non-letters were left, j is now past the end and the outer loop stops.
    i = j;
  }
  return false;
}

std::string_view CameraOfSprite(std::string_view sprite) {
  return AfterPrefix(sprite, kCameraPrefix);
}

std::string_view VideoOfSprite(std::string_view sprite) {
  return AfterPrefix(sprite, kVideoPrefix);
}

SpriteShape ShapeForSprite(std::string_view sprite) {
  if (!CameraOfSprite(sprite).empty()) return SpriteShape::CameraPicture;
  if (!VideoOfSprite(sprite).empty()) return SpriteShape::VideoPicture;
  auto any = [sprite](std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
      if (SpriteNameHasWord(sprite, w)) return true;
    }
    return false;
  };
  const bool outline = any({"ring", "outline", "border", "frame"});
  // Tested ahead of the rounded rule, so "RoundedRing" is a Ring and not a RoundedOutline.
  if (any({"ring"})) return SpriteShape::Ring;
  // A rounded panel or button keeps its rect and softens its corners.
  if (any({"rounded"}) ||
      (any({"round"}) && (outline || any({"panel", "button", "box", "plate", "card", "cell", "bar",
                                          "pill", "badge"})))) {
    return outline ? SpriteShape::RoundedOutline : SpriteShape::RoundedRect;
  }
  const bool round = any({"circle", "round", "dot", "knob"});
  // Names with "round" and an outline word have already returned RoundedOutline, which leaves
  // circle, dot and knob here: "CircleBorder" becomes a Ring.
  if (outline && round) return SpriteShape::Ring;
  if (outline) return SpriteShape::RectOutline;
  if (round) return SpriteShape::Circle;
  if (SpriteNameHasWord(sprite, "arrow") || SpriteNameHasWord(sprite, "triangle"))
    return SpriteShape::Triangle;
  return SpriteShape::Rect;
}

}  // namespace eng
