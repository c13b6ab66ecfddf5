#pragma once
// What a component implements to take pointer events. The event system finds, from the topmost
// target under the pointer up through its ancestors, the first object with an enabled component
// implementing the interface, and calls every such component of that object in order.
//
// A press goes to the press handler (or, without one, the click handler); the release goes to the
// same object wherever the pointer is by then; a click follows when the release is over the
// same click handler and no drag took the pointer over. Drags go to the drag handler found at
// the press, once the pointer has moved past the drag threshold.
#include "engine/ui/pointer_event_data.h"

namespace eng {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace eng
