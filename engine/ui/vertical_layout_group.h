/*
 * Runs the shared linear layout as a column: axis 0 is the width and axis 1 the height, and the
 * true passed with either says the children stack vertically.
 */
#pragma once
// Children stacked, top to bottom (see linear_layout_group.h).
#include "engine/ui/linear_layout_group.h"

namespace eng {

class VerticalLayoutGroup final : public LinearLayoutGroup {
  SF_TYPE(VerticalLayoutGroup)

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }

  template <class V>
  void Fields(V& v) {
    LinearLayoutGroup::Fields(v);
  }
};

}  // namespace eng
