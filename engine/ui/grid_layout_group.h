#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
// The column count is fixed, follows from a fixed row count, or (flexible) is as many cells as fit
// the group's width. The grid as a whole sits in the group by childAlignment.
#include "engine/math/vec2.h"
#include "engine/ui/layout_group.h"

namespace eng {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
  SF_TYPE(GridLayoutGroup)

  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size);
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing);
  GridCorner startCorner() const { return startCorner_; }
  void SetStartCorner(GridCorner corner);
  GridAxis startAxis() const { return startAxis_; }
  void SetStartAxis(GridAxis axis);
  GridConstraint constraint() const { return constraint_; }
  void SetConstraint(GridConstraint constraint);
  // At least 1, whatever was set or loaded.
  int constraintCount() const { return constraintCount_ < 1 ? 1 : constraintCount_; }
  void SetConstraintCount(int count);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  template <class V>
  void Fields(V& v) {
    LayoutGroup::Fields(v);
    v("cellSize", cellSize_);
    v("spacing", spacing_);
    v("startCorner", startCorner_);
    v("startAxis", startAxis_);
    v("constraint", constraint_);
    v("constraintCount", constraintCount_);
  }

 private:
  // Cells that fit along the axis in the group's rect (at least 1).
  int CellsThatFit(int axis) const;
  void SetCellsAlongAxis(int axis);

  Vec2 cellSize_{100, 100};
  Vec2 spacing_;
  GridCorner startCorner_ = GridCorner::UpperLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace eng
