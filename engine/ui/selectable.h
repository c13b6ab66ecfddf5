#pragma once
// The base of the controls a player works: buttons, toggles, sliders, input fields. A control
// acts only while it is interactable, enabled on an active object and no canvas group above it
// forbids interaction; otherwise it still takes (and so blocks) taps but does nothing with them.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
  SF_TYPE(Selectable)

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool IsInteractable() const;
  // Held down by a pointer right now (for the pressed look).
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void Awake() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    v("interactable", interactable_);
  }

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace eng
