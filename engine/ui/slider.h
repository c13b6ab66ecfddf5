#pragma once
// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider. The value is kept in range (a range given backwards counts from its smaller end) and,
// with wholeNumbers, rounded; onValueChanged is raised only when it really changes. The fill rect
// stretches from the start to the value and the handle sits at the value; both are placed by
// their anchors along the slider's direction inside their parent's rect, which is also the area
// a pointer maps onto.
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public DragHandler {
  SF_TYPE(Slider)

  UiEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or rounding moves the value into it (raising the change).
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool value);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection direction);

  float value() const { return Legal(value_); }
  // Not-a-number is refused and leaves the value as it was.
  void SetValue(float value) { Apply(value, true); }
  void SetValueWithoutNotify(float value) { Apply(value, false); }
  // 0 at the minimum, 1 at the maximum (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  RectTransform* fillRect() const { return fillRect_.Get(); }
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEnable() override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("fillRect", fillRect_);
    v("handleRect", handleRect_);
    v("direction", direction_);
    v("minValue", minValue_);
    v("maxValue", maxValue_);
    v("wholeNumbers", wholeNumbers_);
    v("value", value_);
    v("onValueChanged", onValueChanged);
  }

 private:
  float Legal(float value) const;
  void Apply(float value, bool notify);
  void ShowValue();
  void FollowPointer(Vec2 screenPoint);
  int axis() const;
  bool reversed() const;

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace eng
