/*
 * Sends pointer clicks and calls from code alike through Press, which raises onClick only while
 * interactable.
 */
#include "engine/ui/button.h"

namespace eng {

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

void Button::OnPointerClick(const PointerEventData& data) {
  (void)data;
  Press();
}

}  // namespace eng

SF_REGISTER(eng::Button, "Eng.Button", SF_BASES(eng::Selectable));
