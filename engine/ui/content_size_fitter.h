#pragma once
// Sizes its own rect to what the layout group on the same object measured (or to a
// LayoutElement's sizes): the content of a scroll view grows with the rows placed in it.
#include "engine/ui/layout_controller.h"

namespace eng {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public LayoutController {
  SF_TYPE(ContentSizeFitter)

  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetFit(int axis, FitMode mode);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  template <class V>
  void Fields(V& v) {
    v("horizontalFit", fit_[0]);
    v("verticalFit", fit_[1]);
  }

 private:
  void Fit(int axis);

  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace eng
