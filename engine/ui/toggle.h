#pragma once
// An on/off control. A tap flips it; in a group, turning one on turns the others off first (their
// changes are raised before this one's), and a group that does not allow switching off keeps its
// one toggle on when it is tapped again. The graphic (a check mark) shows while it is on.
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Toggle final : public Selectable, public PointerClickHandler {
  SF_TYPE(Toggle)

  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the state changes.
  void SetIsOn(bool on) { Apply(on, true); }
  void SetIsOnWithoutNotify(bool on) { Apply(on, false); }
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(const PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("isOn", isOn_);
    v("graphic", graphic_);
    v("group", group_);
    v("onValueChanged", onValueChanged);
  }

 private:
  friend class ToggleGroup;
  void Apply(bool on, bool notify);
  void ShowState();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace eng
