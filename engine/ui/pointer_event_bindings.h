#pragma once
// Pointer events of a widget bound in data to named operations: the HUD buttons to the input's
// press and release operations, the look area to its look operations, the wheel buttons to their
// press, drag and release. Operations that take an object receive the pointer event data.
//
//   {"type": "Eng.PointerEventBindings", "fields": {"bindings": [
//     {"event": "PointerDown", "target": {"object": "input"}, "operation": "JumpPressed"},
//     {"event": "PointerUp", "target": {"object": "input"}, "operation": "JumpReleased"}]}}
//
// Like any handler of these events it takes them for its object, so an ancestor (a scroll view)
// does not also get them.
#include <vector>

#include "engine/data/register_type.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_call.h"

namespace eng {

enum class PointerEventKind { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

struct PointerBinding : UiCall {
  PointerEventKind event = PointerEventKind::PointerDown;

  template <class V>
  void Fields(V& v) {
    v("event", event);
    UiCall::Fields(v);
  }
};

class PointerEventBindings final : public Component,
                                   public PointerDownHandler,
                                   public PointerUpHandler,
                                   public PointerClickHandler,
                                   public BeginDragHandler,
                                   public DragHandler,
                                   public EndDragHandler {
  SF_TYPE(PointerEventBindings)

  std::vector<PointerBinding> bindings;

  void OnPointerDown(const PointerEventData& d) override { Run(PointerEventKind::PointerDown, d); }
  void OnPointerUp(const PointerEventData& d) override { Run(PointerEventKind::PointerUp, d); }
  void OnPointerClick(const PointerEventData& d) override {
    Run(PointerEventKind::PointerClick, d);
  }
  void OnBeginDrag(const PointerEventData& d) override { Run(PointerEventKind::BeginDrag, d); }
  void OnDrag(const PointerEventData& d) override { Run(PointerEventKind::Drag, d); }
  void OnEndDrag(const PointerEventData& d) override { Run(PointerEventKind::EndDrag, d); }

  template <class V>
  void Fields(V& v) {
    v("bindings", bindings);
  }

 private:
  void Run(PointerEventKind kind, const PointerEventData& data);
};

}  // namespace eng
