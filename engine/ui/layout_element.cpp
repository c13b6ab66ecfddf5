/*
 * Stores the sizes a child asks for and marks the layout dirty whenever one is set or the element
 * is enabled or disabled.
 */
#include "engine/ui/layout_element.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

void LayoutElement::SetIgnoreLayout(bool value) {
  ignoreLayout_ = value;
  Changed();
}

void LayoutElement::SetMinSize(int axis, float size) {
  (axis == 0 ? minWidth_ : minHeight_) = size;
  Changed();
}

void LayoutElement::SetPreferredSize(int axis, float size) {
  (axis == 0 ? preferredWidth_ : preferredHeight_) = size;
  Changed();
}

void LayoutElement::SetFlexibleSize(int axis, float size) {
  (axis == 0 ? flexibleWidth_ : flexibleHeight_) = size;
  Changed();
}

// Marks the parent as well as the own rect, since the group that reads these values sits there.
// Without a rect or an event system there is nothing to mark.
void LayoutElement::Changed() {
  UiSystem* ui = UiSystem::Find(world());
  RectTransform* rect = GetComponent<RectTransform>();
  if (!ui || !rect) return;
  ui->MarkLayoutDirty(*rect);
  if (RectTransform* parent = rect->parentRect()) ui->MarkLayoutDirty(*parent);
}

}  // namespace eng

SF_REGISTER(eng::LayoutElement, "Eng.LayoutElement", SF_BASES(eng::Component));
