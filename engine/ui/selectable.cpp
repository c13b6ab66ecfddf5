/*
 * Tracks whether a control is held: a press counts only if the control can act at that moment, and
 * a release, disabling or SetInteractable(false) ends it.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  if (!value) pressed_ = false;
}

bool Selectable::IsInteractable() const {
  // Worked out on each call, so a press sees the current state.
  return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  (void)data;
  pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData& data) {
  (void)data;
  pressed_ = false;
}

void Selectable::Awake() { EnsureRectTransform(gameObject()); }

void Selectable::OnDisable() { pressed_ = false; }

}  // namespace eng

SF_REGISTER(eng::Selectable, "Eng.Selectable", SF_BASES(eng::Component));
