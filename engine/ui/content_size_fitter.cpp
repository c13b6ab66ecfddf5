/*
 * Resizes its rect along one axis at a time to the minimum or preferred size measured for it,
 * leaving an Unconstrained axis untouched.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/data/enum_registry.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Axis 0 is horizontal and any other number vertical. The rect is not resized here, only marked
// for layout.
void ContentSizeFitter::SetFit(int axis, FitMode mode) {
  fit_[axis == 0 ? 0 : 1] = mode;
  MarkLayoutDirty();
}

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = fit_[axis];
  if (mode == FitMode::Unconstrained) return;
  RectTransform& rect = rectTransform();
  const float size =
      mode == FitMode::MinSize ? GetMinSize(rect, axis) : GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace eng

SF_REGISTER_ENUM(eng::FitMode, "Eng.FitMode", Unconstrained, MinSize, PreferredSize);
SF_REGISTER(eng::ContentSizeFitter, "Eng.ContentSizeFitter", SF_BASES(eng::LayoutController));
