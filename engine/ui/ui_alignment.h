#pragma once
// Where content sits inside a box: nine anchors, numbered row by row from the upper left (0) to
// the lower right (8). Text uses it for its lines, layout groups for their children.
#include <cstdint>

namespace eng {

enum class UiAlignment : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(UiAlignment a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 upper, 0.5 middle, 1 lower: measured down from the top, as layouts place rows.
inline float VerticalFractionFromTop(UiAlignment a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace eng
