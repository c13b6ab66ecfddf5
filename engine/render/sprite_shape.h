#pragma once
// We ship no art, so a UI sprite is drawn as a coloured shape its name suggests, by the words in
// the name (split at case changes, digits and punctuation; case-blind):
//   "camera:Name"                        the picture of the camera on the object named Name (a
//                                        camera with a target texture, such as the minimap's)
//   "video:Name"                         the picture of the video player on the object Name
//   ring; or outline, border, frame      an outline of the rect, or of the circle with circle,
//                                        round, dot or knob
//   circle, round, dot, knob             a disc in the middle of the rect
//   arrow, triangle                      a triangle pointing up the rect
//   anything else, empty included        the whole rect filled
#include <string_view>

namespace eng {

enum class SpriteShape { Rect, RectOutline, Circle, Ring, Triangle, CameraPicture, VideoPicture };

SpriteShape ShapeForSprite(std::string_view sprite);

// The object name after "camera:"; empty for any other sprite.
std::string_view CameraOfSprite(std::string_view sprite);
// The object name after "video:"; empty for any other sprite.
std::string_view VideoOfSprite(std::string_view sprite);

}  // namespace eng
