#pragma once
// Places its children left to right in rows that wrap when the next child would pass the group's
// width, rows stacked from the top (or, under a lower alignment, filled from the last child
// upward so that the bottom row is full). The group reports the height its rows need.
#include <vector>

#include "engine/data/register_type.h"
#include "engine/ui/layout_group.h"

namespace quarlo {

class FlowLayoutGroup final : public eng::LayoutGroup {
  SF_TYPE(FlowLayoutGroup)

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  // Lays the rows out (or only measures them, with layoutInput) and returns the total height.
  // axis 0 places widths and x positions, 1 heights and y positions.
  float SetLayout(float width, int axis, bool layoutInput);
  float GetGreatestMinimumChildWidth() const;

  bool IsCenterAlign() const;
  bool IsRightAlign() const;
  bool IsMiddleAlign() const;
  bool IsLowerAlign() const;

  float layoutHeight() const { return _layoutHeight; }

  template <class V>
  void Fields(V& v) {
    LayoutGroup::Fields(v);
    v("ChildForceExpandHeight", ChildForceExpandHeight);
    v("ChildForceExpandWidth", ChildForceExpandWidth);
    v("Spacing", Spacing);
  }

  bool ChildForceExpandHeight = false;
  bool ChildForceExpandWidth = false;
  float Spacing = 0;

 private:
  float CalculateRowVerticalOffset(float groupHeight, float yOffset, float currentRowHeight) const;
  void LayoutRow(const std::vector<eng::RectTransform*>& contents, float rowWidth, float rowHeight,
                 float maxWidth, float xOffset, float yOffset, int axis);

  std::vector<eng::RectTransform*> _rowList;  // kept between passes: no allocation per layout
  float _layoutHeight = 0;
};

}  // namespace quarlo
