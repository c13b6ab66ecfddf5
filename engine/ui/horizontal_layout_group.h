#pragma once
// Children side by side, left to right (see linear_layout_group.h).
#include "engine/ui/linear_layout_group.h"

namespace eng {

class HorizontalLayoutGroup final : public LinearLayoutGroup {
  SF_TYPE(HorizontalLayoutGroup)

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }

  template <class V>
  void Fields(V& v) {
    LinearLayoutGroup::Fields(v);
  }
};

}  // namespace eng
