#pragma once
// The sizes a rect offers the layout group it sits in, along one axis (0 width, 1 height): an
// enabled LayoutElement's values where it sets them (0 or more), else what the rect's own layout
// group measured (and, for the preferred size, at least what an enabled Text on it needs), else
// 0. The preferred size is never below the minimum.
namespace eng {

class RectTransform;

float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);

}  // namespace eng
