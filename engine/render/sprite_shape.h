#pragma once
// We ship no art, so a UI sprite is drawn as a coloured shape its name suggests, by the words in
// the name (split at case changes, digits and punctuation; case-blind). Names of icons draw the
// icon (ui_icons.h); the rest:
//   "camera:Name"                        the picture of the camera on the object named Name (a
//                                        camera with a target texture, such as the minimap's)
//   "video:Name"                         the picture of the video player on the object Name
//   ring                                 an outline of the circle in the middle of the rect
//   round or rounded, with panel, button, box, plate, card, cell, bar, pill or badge
//                                        the rect with rounded corners; with outline, border or
//                                        frame, the outline of that
//   outline, border, frame               an outline of the rect, or of the circle with circle,
//                                        dot or knob
//   circle, round, dot, knob             a disc in the middle of the rect
//   arrow, triangle                      a triangle pointing up the rect
//   anything else, empty included        the whole rect filled
#include <string_view>

namespace eng {

enum class SpriteShape {
  Rect,
  RectOutline,
  RoundedRect,
  RoundedOutline,
  Circle,
  Ring,
  Triangle,
  CameraPicture,
  VideoPicture,
};

SpriteShape ShapeForSprite(std::string_view sprite);

// Whether the sprite name holds the word (lower case), its words split at case changes, digits
// and punctuation ("PanelBackground" is panel + background: no "round" in it).
bool SpriteNameHasWord(std::string_view name, std::string_view word);

// The object name after "camera:"; empty for any other sprite.
std::string_view CameraOfSprite(std::string_view sprite);
// The object name after "video:"; empty for any other sprite.
std::string_view VideoOfSprite(std::string_view sprite);

}  // namespace eng
