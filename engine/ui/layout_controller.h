#pragma once
// A component that sizes or places rects: layout groups (their children) and size fitters (their
// own rect). The event system rebuilds a dirty layout tree in four passes, every horizontal one
// before the vertical ones, because heights may depend on widths: measure widths (children
// first), set widths (parents first), measure heights, set heights. On one object a size fitter
// sets its rect before the group there places the children.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace eng {

class RectTransform;

class LayoutController : public Component {
  SF_TYPE(LayoutController)

  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

  RectTransform& rectTransform() const;
  // Asks for a rebuild before the next hit test or draw.
  void MarkLayoutDirty();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  LayoutController() = default;
};

}  // namespace eng
