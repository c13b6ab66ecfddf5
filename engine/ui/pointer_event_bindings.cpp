/*
 * Runs a widget's bound operations in list order whenever one of its six pointer callbacks fires,
 * skipping those bound to another event.
 */
#include "engine/ui/pointer_event_bindings.h"

#include "engine/core/ref.h"
#include "engine/data/enum_registry.h"

namespace eng {

void PointerEventBindings::Run(PointerEventKind kind, const PointerEventData& data) {
  // Operations may destroy this component, so a Ref tells the loop when its members are gone.
  const Ref<PointerEventBindings> self(this);
  const OpArg arg(std::in_place_type<Object*>, const_cast<PointerEventData*>(&data));
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    if (bindings[i].event != kind) continue;
    bindings[i].Invoke(arg);
    if (!self) return;  // an operation destroyed this component
  }
}

}  // namespace eng

SF_REGISTER_ENUM(eng::PointerEventKind, "Eng.PointerEventKind", PointerDown, PointerUp,
                 PointerClick, BeginDrag, Drag, EndDrag);
SF_REGISTER(eng::PointerEventBindings, "Eng.PointerEventBindings", SF_BASES(eng::Component));
