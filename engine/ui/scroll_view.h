#pragma once
// A viewport onto a larger content rect that a drag moves, on the axes it allows, never past the
// content's edges. Normalized positions say where the view is: horizontally 0 shows the content's
// left edge and 1 its right; vertically 1 shows its top and 0 its bottom. Content that fits the
// viewport on an axis does not move on it (and reads 0 horizontally, 1 vertically).
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace eng {

class ScrollView final : public Component,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
  SF_TYPE(ScrollView)

  UiEvent<Vec2> onValueChanged;  // the normalized position, after each change

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The viewport's rect; the scroll view's own when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }

  Vec2 normalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return NormalizedOn(0); }
  void SetHorizontalNormalizedPosition(float position) { SetNormalizedOn(0, position, true); }
  float verticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetVerticalNormalizedPosition(float position) { SetNormalizedOn(1, position, true); }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void Awake() override;

  template <class V>
  void Fields(V& v) {
    v("content", content_);
    v("viewport", viewport_);
    v("horizontal", horizontal_);
    v("vertical", vertical_);
    v("onValueChanged", onValueChanged);
  }

 private:
  struct Extent {
    float viewMin, viewSize, contentMin, contentSize;
    float hidden() const { return contentSize - viewSize; }
  };
  // The content and the view along the axis, in the viewport's units.
  bool Measure(int axis, Extent& out) const;
  float NormalizedOn(int axis) const;
  bool SetNormalizedOn(int axis, float position, bool notify);
  // Moves the content by an offset in the viewport's units.
  void MoveContent(int axis, float offset);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  Vec2 dragStartLocal_;
  Vec2 dragStartNormalized_;
  bool dragging_ = false;
};

}  // namespace eng
