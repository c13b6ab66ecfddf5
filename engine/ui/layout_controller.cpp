/*
 * Tells the event system which rects need a new layout when a controller is enabled, changed or
 * disabled.
 */
#include "engine/ui/layout_controller.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

RectTransform& LayoutController::rectTransform() const { return EnsureRectTransform(gameObject()); }

void LayoutController::MarkLayoutDirty() {
  // Does nothing in a world without an event system.
  if (UiSystem* ui = UiSystem::Find(world())) ui->MarkLayoutDirty(rectTransform());
}

void LayoutController::OnEnable() { UiSystem::Of(world()).MarkLayoutDirty(rectTransform()); }

// What this controller measured no longer counts in the layout above.
void LayoutController::OnDisable() {
  UiSystem* ui = UiSystem::Find(world());
  if (!ui) return;
  // The parent is marked instead of this rect, because the space it gave this one may change.
  if (RectTransform* parent = rectTransform().parentRect()) ui->MarkLayoutDirty(*parent);
}

}  // namespace eng

SF_REGISTER(eng::LayoutController, "Eng.LayoutController", SF_BASES(eng::Component));
