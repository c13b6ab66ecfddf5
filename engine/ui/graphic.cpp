/*
 * Finds a graphic's rect, tests taps against it in the rect's own space, and keeps the graphic in
 * the event system's list from enable to disable.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/ui_system.h"

namespace eng {

RectTransform& Graphic::rectTransform() const {
  // The cached reference is looked up afresh once it no longer yields a rect.
  if (RectTransform* rect = rect_.Get()) return *rect;
  RectTransform& rect = EnsureRectTransform(gameObject());
  rect_ = &rect;
  return rect;
}

bool Graphic::HitsAt(Vec2 screenPoint) const {
  const RectTransform& rt = rectTransform();
  Vec2 local;
  if (!rt.ScreenToLocal(screenPoint, local)) return false;
  const UiRect r = rt.rect();
  return r.Contains(local) && HitsLocalPoint(local, r);
}

void Graphic::Awake() { rectTransform(); }

void Graphic::OnEnable() { UiSystem::Of(world()).RegisterGraphic(*this); }

void Graphic::OnDisable() {
  if (UiSystem* ui = UiSystem::Find(world())) ui->UnregisterGraphic(*this);
}

}  // namespace eng

SF_REGISTER(eng::Graphic, "Eng.Graphic", SF_BASES(eng::Component));
