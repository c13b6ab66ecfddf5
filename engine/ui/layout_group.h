#pragma once
// The base of the groups that place their children: padding inside the group's rect, where the
// children sit when they do not fill it (childAlignment), the children it places (active
// children with a rect, except those whose LayoutElement says ignoreLayout) and the sizes it
// measured for the group above.
//
// Positions given to SetChildAlongAxis are measured from the group's left edge (x) and top edge
// (y, growing downward); the child's anchors on that axis move to that edge.
#include <vector>

#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_offset.h"
#include "engine/ui/ui_alignment.h"

namespace eng {

class LayoutGroup : public LayoutController {
  SF_TYPE(LayoutGroup)

  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& padding);
  UiAlignment childAlignment() const { return childAlignment_; }
  void SetChildAlignment(UiAlignment alignment);

  // What the last measure found, for the group above and for size fitters.
  float totalMinSize(int axis) const { return totalMin_[Axis(axis)]; }
  float totalPreferredSize(int axis) const { return totalPreferred_[Axis(axis)]; }
  float totalFlexibleSize(int axis) const { return totalFlexible_[Axis(axis)]; }

  // The children being placed; valid during a rebuild.
  const std::vector<RectTransform*>& rectChildren() const { return children_; }
  void GatherChildren();

  // Gathers the children; a group that overrides it calls it first.
  void CalculateLayoutInputHorizontal() override { GatherChildren(); }

  template <class V>
  void Fields(V& v) {
    v("padding", padding_);
    v("childAlignment", childAlignment_);
  }

 protected:
  LayoutGroup() = default;

  static int Axis(int axis) { return axis == 0 ? 0 : 1; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // 0, 0.5 or 1 of the free space goes before the content, by the alignment.
  float GetAlignmentOnAxis(int axis) const;
  // Where content of this size (without the padding) starts along the axis.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float position);
  void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

 private:
  RectOffset padding_;
  UiAlignment childAlignment_ = UiAlignment::UpperLeft;
  std::vector<RectTransform*> children_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

}  // namespace eng
