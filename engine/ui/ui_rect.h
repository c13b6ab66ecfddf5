#pragma once
// An axis-aligned rectangle on the screen plane or in a widget's own units: +x right, +y up.
// Contains counts the low edges in and the high edges out, so two rects that share an edge never
// both take one tap.
#include <algorithm>

#include "engine/math/vec2.h"

namespace eng {

struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static UiRect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

  // The overlap of two rects; empty (zero size) when they do not meet.
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::max(x0, std::min(a.xMax(), b.xMax()));
    const float y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
    return MinMax(x0, y0, x1, y1);
  }
};

}  // namespace eng
