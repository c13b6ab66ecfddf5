#pragma once
// What a child tells the layout group it sits in: its minimum, preferred and flexible sizes
// (a negative value leaves that one to the child's own layout group, or 0), or that the group
// should leave it alone altogether.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace eng {

class LayoutElement final : public Component {
  SF_TYPE(LayoutElement)

  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool value);
  // axis 0 is the width, 1 the height.
  float minSize(int axis) const { return axis == 0 ? minWidth_ : minHeight_; }
  float preferredSize(int axis) const { return axis == 0 ? preferredWidth_ : preferredHeight_; }
  float flexibleSize(int axis) const { return axis == 0 ? flexibleWidth_ : flexibleHeight_; }
  void SetMinSize(int axis, float size);
  void SetPreferredSize(int axis, float size);
  void SetFlexibleSize(int axis, float size);

  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

  template <class V>
  void Fields(V& v) {
    v("ignoreLayout", ignoreLayout_);
    v("minWidth", minWidth_);
    v("minHeight", minHeight_);
    v("preferredWidth", preferredWidth_);
    v("preferredHeight", preferredHeight_);
    v("flexibleWidth", flexibleWidth_);
    v("flexibleHeight", flexibleHeight_);
  }

 private:
  void Changed();

  bool ignoreLayout_ = false;
  float minWidth_ = -1;
  float minHeight_ = -1;
  float preferredWidth_ = -1;
  float preferredHeight_ = -1;
  float flexibleWidth_ = -1;
  float flexibleHeight_ = -1;
};

}  // namespace eng
