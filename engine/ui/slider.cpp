/*
 * Turns setter calls and pointer positions into one number and shows it through the anchors of two
 * rects. Value and range changes funnel into Apply, which makes the value legal, places the rects
 * and then raises the event. Pointer input arrives there as a fraction by way of FollowPointer and
 * SetNormalizedValue, while OnEnable corrects the stored value without raising.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/enum_registry.h"
#include "engine/ui/ui_clamp.h"

namespace eng {

int Slider::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
             ? 0
             : 1;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

float Slider::Legal(float value) const {
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  // Apply turns NaN away before this point; the check catches one that Fields wrote straight into
  // value_.
  if (std::isnan(value)) return lo;
  float v = std::clamp(value, lo, hi);
  if (wholeNumbers_) {
    // With a range of 0 to 2.5, a value of 2.5 rounds to 3 and floor brings it back to 2.
    v = std::round(v);
    // Rounding may step past a fractional end; the nearest whole number inside wins.
    if (v > hi) v = std::floor(hi);
    if (v < lo) v = std::ceil(lo);
  }
  return v;
}

void Slider::Apply(float value, bool notify) {
  if (std::isnan(value)) return;
  const float before = value_;  // kept legal, so it is what was shown
  value_ = Legal(value);
  ShowValue();
  // Raised last, because a listener may destroy the slider and no member is touched afterwards.
  if (notify && value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  SetValue(value_);
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  SetValue(value_);
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  ShowValue();
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  // In a backwards range both differences change sign together: from 10 to 0, a value of 2.5 gives
  // -7.5 / -10 = 0.75.
  return ClampUnit((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * ClampUnit(t));
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  ShowValue();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  ShowValue();
}

void Slider::ShowValue() {
  const int a = axis();
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vec2 min = fill->anchorMin();
    Vec2 max = fill->anchorMax();
    // Only the slider's own axis is written. At t = 0.25 a reversed fill spans 0.75 to 1.
    min[a] = reversed() ? 1 - t : 0;
    max[a] = reversed() ? 1 : t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vec2 min = handle->anchorMin();
    Vec2 max = handle->anchorMax();
    min[a] = max[a] = reversed() ? 1 - t : t;
    handle->SetAnchors(min, max);
  }
}

void Slider::FollowPointer(Vec2 screenPoint) {
  const RectTransform* area = nullptr;
  if (const RectTransform* handle = handleRect_.Get()) area = handle->parentRect();
  if (!area) {
    if (const RectTransform* fill = fillRect_.Get()) area = fill->parentRect();
  }
  if (!area) area = GetComponent<RectTransform>();
  Vec2 local;
  if (!area || !area->ScreenToLocal(screenPoint, local)) return;
  const UiRect r = area->rect();
  const int a = axis();
  const float length = a == 0 ? r.width : r.height;
  if (length <= 0) return;
  // Measured from the rect's lower edge: with xMin -100, width 200 and local.x 50, t is 150 / 200
  // = 0.75, or 0.25 when reversed.
  float t = ((a == 0 ? local.x - r.xMin() : local.y - r.yMin())) / length;
  if (reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) FollowPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) FollowPointer(data.position);
}

void Slider::OnEnable() {
  value_ = Legal(value_);
  ShowValue();
}

}  // namespace eng

SF_REGISTER_ENUM(eng::SliderDirection, "Eng.SliderDirection", LeftToRight, RightToLeft, BottomToTop,
                 TopToBottom);
SF_REGISTER(eng::Slider, "Eng.Slider", SF_BASES(eng::Selectable));
