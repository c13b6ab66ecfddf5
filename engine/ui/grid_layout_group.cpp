/*
 * Measures a group of equal cells and then places its children in them. The measuring methods turn
 * the child count and the constraint into column and row counts and report the space these take;
 * SetCellsAlongAxis works the counts out again and positions the children. The horizontal pass
 * sets widths only, and both positions are settled in the vertical pass, when the group's final
 * width and height are known. Each setter marks the layout dirty, so a change takes effect at the
 * next rebuild.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/data/enum_registry.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Rounds up, so a partly filled line counts as a whole one: 7 children in lines of 3 give (7 + 2)
// / 3 = 3.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::SetCellSize(Vec2 size) {
  cellSize_ = size;
  MarkLayoutDirty();
}

void GridLayoutGroup::SetSpacing(Vec2 spacing) {
  spacing_ = spacing;
  MarkLayoutDirty();
}

void GridLayoutGroup::SetStartCorner(GridCorner corner) {
  startCorner_ = corner;
  MarkLayoutDirty();
}

void GridLayoutGroup::SetStartAxis(GridAxis axis) {
  startAxis_ = axis;
  MarkLayoutDirty();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
  constraint_ = constraint;
  MarkLayoutDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
  constraintCount_ = std::max(1, count);
  MarkLayoutDirty();
}

// A line of n cells has only n - 1 gaps, so one spacing is added to the free size before dividing.
// With a size of 320, no padding, cells of 100 and spacing 10, that is 330 / 110 = 3 cells. The
// small extra term keeps an exact fit from being rounded down to one cell fewer.
int GridLayoutGroup::CellsThatFit(int axis) const {
  const int a = Axis(axis);
  const float size = rectTransform().size()[a];
  const float pad = static_cast<float>(a == 0 ? padding().horizontal() : padding().vertical());
  const float step = cellSize_[a] + spacing_[a];
  const int count = static_cast<int>(rectChildren().size());
  // Negative spacing can cancel the cell size; this avoids the division and puts all the children
  // on one line.
  if (step <= 0) return std::max(1, count);
  const float fit = std::floor((size - pad + spacing_[a] + 0.001f) / step);
  // Clamped before the cast: a huge rect over a tiny cell must not overflow an int.
  return static_cast<int>(std::clamp(fit, 1.0f, static_cast<float>(std::max(1, count))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  int minColumns = 1;
  int preferredColumns = 1;
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      minColumns = preferredColumns = constraintCount();
      break;
    case GridConstraint::FixedRowCount:
      minColumns = preferredColumns = CeilDiv(count, constraintCount());
      break;
    case GridConstraint::Flexible:
      minColumns = 1;
      // The preferred shape is close to a square: 10 children ask for 4 columns, the square root
      // 3.16 rounded up.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
      break;
  }
  const float padding = static_cast<float>(this->padding().horizontal());
  const float step = cellSize_.x + spacing_.x;
  // Each column brings one spacing, and the last one's is taken off again: 3 columns of 100 with
  // spacing 10 need 320 plus the padding.
  SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - spacing_.x,
                        padding + step * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  int rows = 1;
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      rows = CeilDiv(count, constraintCount());
      break;
    case GridConstraint::FixedRowCount:
      rows = constraintCount();
      break;
    case GridConstraint::Flexible:
      // This reads the rect's current width, so the row count is right only after the horizontal
      // set pass has run.
      rows = CeilDiv(count, CellsThatFit(0));
      break;
  }
  const float space = static_cast<float>(padding().vertical()) +
                      (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int a = Axis(axis);
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (a == 0) {
    // Widths first, so that anything measuring heights from them sees the cell size.
    for (RectTransform* child : children) SetChildAlongAxis(*child, 0, 0, cellSize_.x);
    return;
  }
  // With no children the clamps below would get an upper bound of 0 under a lower bound of 1,
  // which std::clamp does not allow.
  if (count == 0) return;

  int columns = 1;
  int rows = 1;
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      columns = constraintCount();
      rows = CeilDiv(count, columns);
      break;
    case GridConstraint::FixedRowCount:
      rows = constraintCount();
      columns = CeilDiv(count, rows);
      break;
    case GridConstraint::Flexible:
      columns = CellsThatFit(0);
      rows = CellsThatFit(1);
      break;
  }
  const bool byRows = startAxis_ == GridAxis::Horizontal;
  // A line is a row when filling by rows and a column otherwise; perLine is how many children it
  // takes before the next one starts.
  const int perLine = std::max(1, byRows ? columns : rows);
  const int lines = CeilDiv(count, perLine);
  // Only occupied cells count towards the size that is aligned: 2 children with 4 fixed columns,
  // filled by rows, make a block 2 columns wide, so centring ignores the empty ones.
  const int usedColumns = byRows ? std::clamp(columns, 1, count) : std::clamp(columns, 1, lines);
  const int usedRows = byRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, count);
  const Vec2 required{
      static_cast<float>(usedColumns) * cellSize_.x +
          static_cast<float>(usedColumns - 1) * spacing_.x,
      static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y};
  const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  // Depends on the declared order of GridCorner: odd values are the right corners, and 2 and 3 the
  // lower ones. Reordering the enum would break both tests.
  const int corner = static_cast<int>(startCorner_);
  const bool fromRight = corner % 2 == 1;
  const bool fromBottom = corner / 2 == 1;
  for (int i = 0; i < count; ++i) {
    // With 3 per line, child 4 lands in column 1 of row 1 when filling by rows, and in column 1,
    // row 1 by columns too; child 5 gets column 2, row 1 or column 1, row 2.
    int column = byRows ? i % perLine : i / perLine;
    int row = byRows ? i / perLine : i % perLine;
    // Mirrors the index within the used cells: of 3 columns, the first child goes to column 2, and
    // a short last row leaves its gap on the left.
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = usedRows - 1 - row;
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(column),
                      cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(row),
                      cellSize_.y);
  }
}

}  // namespace eng

SF_REGISTER_ENUM(eng::GridCorner, "Eng.GridCorner", UpperLeft, UpperRight, LowerLeft, LowerRight);
SF_REGISTER_ENUM(eng::GridAxis, "Eng.GridAxis", Horizontal, Vertical);
SF_REGISTER_ENUM(eng::GridConstraint, "Eng.GridConstraint", Flexible, FixedColumnCount,
                 FixedRowCount);
SF_REGISTER(eng::GridLayoutGroup, "Eng.GridLayoutGroup", SF_BASES(eng::LayoutGroup));
