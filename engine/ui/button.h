#pragma once
// A control that runs its click list when tapped (a press and a release over it).
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button final : public Selectable, public PointerClickHandler {
  SF_TYPE(Button)

  UiEvent<> onClick;

  // Clicks as a tap would; false, and nothing runs, while the button is not interactable.
  bool Press();

  void OnPointerClick(const PointerEventData& data) override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("onClick", onClick);
  }
};

}  // namespace eng
