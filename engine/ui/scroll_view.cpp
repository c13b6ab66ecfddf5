/*
 * Scrolls by moving the content's transform and stores no scroll position: Measure derives it from
 * where the content lies in the viewport. SetNormalizedOn turns a wanted position into an offset,
 * which MoveContent applies. A drag records its starting point and position in OnBeginDrag, and
 * OnDrag works from those, not from the previous event. Changes to both axes raise onValueChanged
 * once, after both have moved.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_clamp.h"

namespace eng {

RectTransform* ScrollView::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollView::Measure(int axis, Extent& out) const {
  const RectTransform* view = viewport();
  const RectTransform* content = content_.Get();
  if (!view || !content) return false;
  float lo = 0, hi = 0;
  bool first = true;
  // Takes the bounds of all four corners, so rotated or flipped content is measured too.
  for (const Vec2& corner : content->ScreenCorners()) {
    Vec2 local;
    if (!view->ScreenToLocal(corner, local)) return false;
    const float v = axis == 0 ? local.x : local.y;
    lo = first ? v : std::min(lo, v);
    hi = first ? v : std::max(hi, v);
    first = false;
  }
  const UiRect r = view->rect();
  out = {axis == 0 ? r.xMin() : r.yMin(), axis == 0 ? r.width : r.height, lo, hi - lo};
  return true;
}

float ScrollView::NormalizedOn(int axis) const {
  Extent e;
  const float resting = axis == 0 ? 0.0f : 1.0f;
  if (!Measure(axis, e) || e.hidden() <= 0) return resting;
  // A view 100 high from -50 over content 300 high from -250 hides 200 and reads 200 / 200 = 1,
  // the top.
  return (e.viewMin - e.contentMin) / e.hidden();
}

bool ScrollView::SetNormalizedOn(int axis, float position, bool notify) {
  Extent e;
  // True is returned only when the content was moved, so callers raise no event for NaN, content
  // that fits or an unchanged position.
  if (std::isnan(position) || !Measure(axis, e) || e.hidden() <= 0) return false;
  const float wanted = e.viewMin - ClampUnit(position) * e.hidden();
  const float offset = wanted - e.contentMin;
  if (offset == 0) return false;
  MoveContent(axis, offset);
  if (notify) onValueChanged.Raise(normalizedPosition());
  return true;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  const bool x = SetNormalizedOn(0, position.x, false);
  const bool y = SetNormalizedOn(1, position.y, false);
  if (x || y) onValueChanged.Raise(normalizedPosition());
}

void ScrollView::MoveContent(int axis, float offset) {
  RectTransform* content = content_.Get();
  const RectTransform* view = viewport();
  Transform* parent = content ? content->transform().parent() : nullptr;
  if (!content || !view || !parent) return;
  Vec3 step;
  (axis == 0 ? step.x : step.y) = offset;
  // Converts the origin and the offset point and subtracts them: translation cancels out, while
  // scale and rotation between the two spaces still count.
  const Vec3 a = parent->InverseTransformPoint(view->transform().TransformPoint({}));
  const Vec3 b = parent->InverseTransformPoint(view->transform().TransformPoint(step));
  const Vec3 p = content->transform().localPosition();
  content->transform().SetLocalPosition({p.x + b.x - a.x, p.y + b.y - a.y, p.z});
}

// Measured from the press, not from where the drag threshold was passed, so the content stays
// under the finger.
void ScrollView::OnBeginDrag(const PointerEventData& data) {
  const RectTransform* view = viewport();
  // If the press point cannot be mapped, the whole drag is ignored.
  dragging_ = view && view->ScreenToLocal(data.pressPosition, dragStartLocal_);
  dragStartNormalized_ = normalizedPosition();
}

void ScrollView::OnDrag(const PointerEventData& data) {
  const RectTransform* view = viewport();
  Vec2 local;
  if (!dragging_ || !view || !view->ScreenToLocal(data.position, local)) return;
  bool changed = false;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    Extent e;
    if (!Measure(axis, e) || e.hidden() <= 0) continue;
    // Dragging the content up by d shows what lies below: the position falls by d / hidden.
    const float moved = (axis == 0 ? local.x - dragStartLocal_.x : local.y - dragStartLocal_.y);
    const float start = axis == 0 ? dragStartNormalized_.x : dragStartNormalized_.y;
    // With 200 hidden, dragging up 50 from position 1 gives 1 - 0.25 = 0.75; clamping happens in
    // the setter.
    changed |= SetNormalizedOn(axis, start - moved / e.hidden(), false);
  }
  if (changed) onValueChanged.Raise(normalizedPosition());
}

void ScrollView::OnEndDrag(const PointerEventData& data) {
  (void)data;
  dragging_ = false;
}

// viewport() falls back on this rect when none is set.
void ScrollView::Awake() { EnsureRectTransform(gameObject()); }

}  // namespace eng

SF_REGISTER(eng::ScrollView, "Eng.ScrollView", SF_BASES(eng::Component));
