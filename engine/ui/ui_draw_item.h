#pragma once
// One graphic as the window draws it, back to front: the screen quad of its rect, its colour with
// the canvas-group alpha applied, the clip rect of the masks above it and its sorting order. What
// to draw inside the quad is read from the graphic itself: an Image's sprite and fill, a Text's
// runs, size and alignment (see graphic.h, image.h, text.h).
#include <array>

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class Graphic;

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  // Screen pixels, origin bottom-left: lower left, upper left, upper right, lower right.
  std::array<Vec2, 4> corners{};
  Color color;
  bool clipped = false;
  UiRect clip;  // screen pixels; meaningful when clipped
  int sortingOrder = 0;
};

}  // namespace eng
