#pragma once
// Children in one row (horizontal) or one column (vertical), in child order (or reversed), with
// spacing between them.
//
// On each axis a group either controls its children's sizes (childControlWidth/Height: sizes
// from their minimum, preferred and flexible sizes) or only places them at the size they have.
// childForceExpand makes every child flexible on that axis, so that spare room is shared out
// (when sizes are controlled) or the children spread over it (when they are not). Along the row
// a child gets its minimum, then towards its preferred size as room allows, then its share of
// what is left by flexible size; across the row it fills the group up to its preferred size
// (or fully, when flexible). Children that do not fill their slot sit in it by childAlignment.
#include "engine/ui/layout_group.h"

namespace eng {

class LinearLayoutGroup : public LayoutGroup {
  SF_TYPE(LinearLayoutGroup)

  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  bool childControlWidth() const { return controlSize_[0]; }
  bool childControlHeight() const { return controlSize_[1]; }
  void SetChildControlSize(int axis, bool value);
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpand(int axis, bool value);
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool value);

  template <class V>
  void Fields(V& v) {
    LayoutGroup::Fields(v);
    v("spacing", spacing_);
    v("childControlWidth", controlSize_[0]);
    v("childControlHeight", controlSize_[1]);
    v("childForceExpandWidth", forceExpand_[0]);
    v("childForceExpandHeight", forceExpand_[1]);
    v("reverseArrangement", reverse_);
  }

 protected:
  LinearLayoutGroup() = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                  float& flexible) const;
  RectTransform& ChildAt(std::size_t i) const;

  float spacing_ = 0;
  bool controlSize_[2] = {false, false};
  bool forceExpand_[2] = {true, true};
  bool reverse_ = false;
};

}  // namespace eng
