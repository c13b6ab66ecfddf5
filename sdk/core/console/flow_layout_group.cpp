/*
 * Wraps children into rows with one routine, SetLayout, that serves both measuring and placing. It
 * gathers a row in _rowList and, when placing, hands it to LayoutRow, which sets one axis at a
 * time. The vertical input pass stores _layoutHeight, which middle alignment reads while placing,
 * so measuring has to come before SetLayoutVertical.
 */
#include "sdk/core/console/flow_layout_group.h"

#include <algorithm>
#include <cstddef>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

SF_REGISTER(quarlo::FlowLayoutGroup, "Quarlo.FlowLayoutGroup", SF_BASES(eng::LayoutGroup));

namespace quarlo {
namespace {

// The index is read as a grid of three columns, counted row by row. For example, 5 gives 5 % 3 ==
// 2, right, and lies between 3 and 5, middle.
int AlignmentIndex(const eng::LayoutGroup& group) {
  return static_cast<int>(group.childAlignment());
}

}  // namespace

bool FlowLayoutGroup::IsCenterAlign() const { return AlignmentIndex(*this) % 3 == 1; }
bool FlowLayoutGroup::IsRightAlign() const { return AlignmentIndex(*this) % 3 == 2; }
bool FlowLayoutGroup::IsMiddleAlign() const {
  const int a = AlignmentIndex(*this);
  return a >= 3 && a <= 5;
}
bool FlowLayoutGroup::IsLowerAlign() const { return AlignmentIndex(*this) >= 6; }

void FlowLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  // Since children wrap, the group can shrink to a single column: its widest minimum child plus
  // the padding.
  const float min = GetGreatestMinimumChildWidth() + static_cast<float>(padding().horizontal());
  SetLayoutInputForAxis(min, -1, -1, 0);
}

void FlowLayoutGroup::CalculateLayoutInputVertical() {
  // The height depends on where the rows wrap, so it is measured from the rect's current width.
  _layoutHeight = SetLayout(rectTransform().size().x, 1, true);
}

void FlowLayoutGroup::SetLayoutHorizontal() { SetLayout(rectTransform().size().x, 0, false); }

void FlowLayoutGroup::SetLayoutVertical() { SetLayout(rectTransform().size().x, 1, false); }

float FlowLayoutGroup::GetGreatestMinimumChildWidth() const {
  float greatest = 0;
  for (const eng::RectTransform* child : rectChildren()) {
    greatest = std::max(greatest, eng::GetMinSize(*child, 0));
  }
  return greatest;
}

float FlowLayoutGroup::SetLayout(float width, int axis, bool layoutInput) {
  (void)width;  // the rect's own width rules, whichever pass asks
  const eng::Vec2 size = rectTransform().size();
  const float groupHeight = size.y;
  const float workingWidth = size.x - static_cast<float>(padding().horizontal());
  const bool lower = IsLowerAlign();
  // Under a lower alignment yOffset is counted upward from the bottom edge, so it starts with the
  // bottom padding.
  float yOffset = static_cast<float>(lower ? padding().bottom : padding().top);
  float rowWidth = 0;
  float rowHeight = 0;
  const std::vector<eng::RectTransform*>& children = rectChildren();
  const std::size_t n = children.size();
  _rowList.clear();
  for (std::size_t i = 0; i < n; ++i) {
    eng::RectTransform& child = *children[lower ? n - 1 - i : i];
    // A child wider than the group is cut to the working width, so it fills a row of its own.
    const float childWidth = std::min(eng::GetPreferredSize(child, 0), workingWidth);
    const float childHeight = eng::GetPreferredSize(child, 1);
    // The gap is added before the fit test so that it counts. With a working width of 100, spacing
    // 10 and children of 40, the second reaches 90 and fits; the third would reach 140, so the row
    // closes and its width drops from 100 back to 90.
    if (!_rowList.empty()) rowWidth += Spacing;
    if (rowWidth + childWidth > workingWidth && !_rowList.empty()) {
      if (!layoutInput) {
        rowWidth -= Spacing;
        LayoutRow(_rowList, rowWidth, rowHeight, workingWidth, static_cast<float>(padding().left),
                  CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight), axis);
      }
      _rowList.clear();
      yOffset += rowHeight + Spacing;
      rowWidth = 0;
      rowHeight = 0;
    }
    rowWidth += childWidth;
    _rowList.push_back(&child);
    rowHeight = std::max(rowHeight, childHeight);
  }
  if (!layoutInput) {
    // The last row never meets a wrap, so it is placed here. Without children the row is empty and
    // the total is just the padding.
    LayoutRow(_rowList, rowWidth, rowHeight, workingWidth, static_cast<float>(padding().left),
              CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight), axis);
  }
  _rowList.clear();
  const float total =
      yOffset + rowHeight + static_cast<float>(lower ? padding().top : padding().bottom);
  if (axis == 1 && layoutInput) SetLayoutInputForAxis(total, total, -1, 1);
  return total;
}

float FlowLayoutGroup::CalculateRowVerticalOffset(float groupHeight, float yOffset,
                                                  float currentRowHeight) const {
  // Turns the distance from the bottom into one from the top: height 300, offset 10 and row 40
  // give 250.
  if (IsLowerAlign()) return groupHeight - yOffset - currentRowHeight;
  // Centres the whole block of rows: group height 300, layout height 200 and offset 10 give 60.
  if (IsMiddleAlign()) return groupHeight * 0.5f - _layoutHeight * 0.5f + yOffset;
  return yOffset;
}

void FlowLayoutGroup::LayoutRow(const std::vector<eng::RectTransform*>& contents, float rowWidth,
                                float rowHeight, float maxWidth, float xOffset, float yOffset,
                                int axis) {
  float x = xOffset;
  float extraWidth = 0;
  if (ChildForceExpandWidth) {
    int flexible = 0;
    for (const eng::RectTransform* child : contents) {
      if (eng::GetFlexibleSize(*child, 0) > 0) ++flexible;
    }
    // The leftover is split equally, whatever the flexible sizes are: 30 left over and two
    // flexible children add 15 to each. With no flexible child the row stays at the left, as this
    // branch replaces centre and right alignment.
    if (flexible > 0) extraWidth = (maxWidth - rowWidth) / static_cast<float>(flexible);
  } else if (IsCenterAlign()) {
    x += (maxWidth - rowWidth) * 0.5f;
  } else if (IsRightAlign()) {
    x += maxWidth - rowWidth;
  }
  const bool lower = IsLowerAlign();
  const std::size_t m = contents.size();
  for (std::size_t j = 0; j < m; ++j) {
    // Under a lower alignment the row was gathered last to first; reading it backwards restores
    // the left to right order.
    eng::RectTransform& child = *contents[lower ? m - 1 - j : j];
    float w = eng::GetPreferredSize(child, 0);
    if (eng::GetFlexibleSize(child, 0) > 0) w += extraWidth;
    const float h = ChildForceExpandHeight ? rowHeight : eng::GetPreferredSize(child, 1);
    w = std::min(w, maxWidth);
    float y = yOffset;
    if (IsMiddleAlign()) {
      y += (rowHeight - h) * 0.5f;
    } else if (lower) {
      y += rowHeight - h;
    }
    if (axis == 0) {
      SetChildAlongAxis(child, 0, x, w);
    } else {
      SetChildAlongAxis(child, 1, y, h);
    }
    x += w + Spacing;
  }
}

}  // namespace quarlo
