/*
 * Measures and places children in a row or column. CalcAlongAxis adds up child sizes and stores
 * the totals; SetChildrenAlongAxis reads those totals back to divide the group's real size, so an
 * axis must be measured before it is placed. Both take child sizes from ChildSizes, which keeps
 * the two passes in agreement.
 */
#include "engine/ui/linear_layout_group.h"

#include <algorithm>

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_clamp.h"
#include "engine/ui/vertical_layout_group.h"

namespace eng {

void LinearLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  MarkLayoutDirty();
}

void LinearLayoutGroup::SetChildControlSize(int axis, bool value) {
  controlSize_[Axis(axis)] = value;
  MarkLayoutDirty();
}

void LinearLayoutGroup::SetChildForceExpand(int axis, bool value) {
  forceExpand_[Axis(axis)] = value;
  MarkLayoutDirty();
}

void LinearLayoutGroup::SetReverseArrangement(bool value) {
  reverse_ = value;
  MarkLayoutDirty();
}

RectTransform& LinearLayoutGroup::ChildAt(std::size_t i) const {
  const auto& children = rectChildren();
  // Reversed, index 0 of three children gives the last one, 2. The index must be below the child
  // count, or the unsigned subtraction wraps.
  return *children[reverse_ ? children.size() - 1 - i : i];
}

void LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                   float& preferred, float& flexible) const {
  const int a = Axis(axis);
  if (controlSize_[a]) {
    min = GetMinSize(child, a);
    preferred = GetPreferredSize(child, a);
    flexible = GetFlexibleSize(child, a);
  } else {
    // Equal minimum and preferred sizes leave nothing to interpolate, so a child that is not
    // controlled counts at its present size.
    min = child.size()[a];
    preferred = min;
    flexible = 0;
  }
  // Raises 0 to 1 but leaves a larger weight, such as 3, alone.
  if (forceExpand_[a]) flexible = std::max(flexible, 1.0f);
}

void LinearLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const int a = Axis(axis);
  const float padding =
      static_cast<float>(a == 0 ? this->padding().horizontal() : this->padding().vertical());
  float totalMin = padding;
  float totalPreferred = padding;
  float totalFlexible = 0;
  // True when the axis is not the one the children follow: width in a column, height in a row.
  // There the largest child decides; along the other axis the sizes add up.
  const bool across = isVertical != (a == 1);
  const std::size_t n = rectChildren().size();
  for (std::size_t i = 0; i < n; ++i) {
    float min = 0, preferred = 0, flexible = 0;
    ChildSizes(ChildAt(i), a, min, preferred, flexible);
    if (across) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop added one spacing per child, but n children have n - 1 gaps. An empty group has none
  // to take back and stays at its padding.
  if (!across && n > 0) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // Placing divides by preferred minus minimum, so that difference must not be negative.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, a);
}

void LinearLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const int a = Axis(axis);
  const float size = rectTransform().size()[a];
  const float padding =
      static_cast<float>(a == 0 ? this->padding().horizontal() : this->padding().vertical());
  const float alignment = GetAlignmentOnAxis(a);
  const bool across = isVertical != (a == 1);
  const std::size_t n = rectChildren().size();

  if (across) {
    const float inner = size - padding;
    for (std::size_t i = 0; i < n; ++i) {
      RectTransform& child = ChildAt(i);
      float min = 0, preferred = 0, flexible = 0;
      ChildSizes(child, a, min, preferred, flexible);
      // With inner 100, minimum 20 and preferred 60, a fixed child gets 60 and a flexible one 100.
      // A minimum of 120 wins over both and overflows. The inner max keeps the upper bound from
      // falling below the lower one, which std::clamp requires.
      const float space = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : preferred);
      const float start = GetStartOffset(a, space);
      if (controlSize_[a]) {
        SetChildAlongAxis(child, a, start, space);
      } else {
        SetChildAlongAxis(child, a, start + (space - child.size()[a]) * alignment);
      }
    }
    return;
  }

  float position = static_cast<float>(a == 0 ? this->padding().left : this->padding().top);
  float flexibleShare = 0;
  float minToPreferred = 0;
  const float surplus = size - totalPreferredSize(a);
  if (surplus > 0) {
    if (totalFlexibleSize(a) == 0) {
      // Nothing can stretch, so the whole block is aligned instead. The padding comes off because
      // GetStartOffset adds it again.
      position = GetStartOffset(a, totalPreferredSize(a) - padding);
    } else {
      // Room per unit of flexibility: a surplus of 100 over a total of 4 gives 25, so a child with
      // weight 3 grows by 75.
      flexibleShare = surplus / totalFlexibleSize(a);
    }
  }
  // Equal totals would divide by zero. Otherwise, size 150 between totals of 100 and 200 gives
  // 0.5, and a child with minimum 20 and preferred 60 gets 40.
  if (totalMinSize(a) != totalPreferredSize(a)) {
    minToPreferred =
        ClampUnit((size - totalMinSize(a)) / (totalPreferredSize(a) - totalMinSize(a)));
  }
  for (std::size_t i = 0; i < n; ++i) {
    RectTransform& child = ChildAt(i);
    float min = 0, preferred = 0, flexible = 0;
    ChildSizes(child, a, min, preferred, flexible);
    const float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleShare;
    if (controlSize_[a]) {
      SetChildAlongAxis(child, a, position, childSize);
    } else {
      // The child keeps its size, and the rest of its slot is split by the alignment. This is how
      // forced expansion spreads children apart without resizing them.
      SetChildAlongAxis(child, a, position + (childSize - child.size()[a]) * alignment);
    }
    position += childSize + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Fills the child list that CalcAlongAxis walks, so it has to come first.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  // Width runs across a column, so the widest child sets it rather than the sum.
  CalcAlongAxis(0, true);
}

}  // namespace eng

SF_REGISTER(eng::LinearLayoutGroup, "Eng.LinearLayoutGroup", SF_BASES(eng::LayoutGroup));
SF_REGISTER(eng::HorizontalLayoutGroup, "Eng.HorizontalLayoutGroup",
            SF_BASES(eng::LinearLayoutGroup));
SF_REGISTER(eng::VerticalLayoutGroup, "Eng.VerticalLayoutGroup", SF_BASES(eng::LinearLayoutGroup));
