#pragma once
// The marker of event record types. Records do not derive from it (they stay aggregates); a type
// is a record when it declares QUARLO_EVENT_TYPE, and the type listings name this interface for it.
#include "engine/data/interface_info.h"
#include "sdk/core/events/event_type_info.h"
#include "sdk/core/type_names.h"

namespace quarlo {

struct IEvent {
  SF_INTERFACE("Quarlo.IEvent")
};

template <class T>
concept EventRecord = IsEventRecord<T> && std::is_copy_constructible_v<T>;

}  // namespace quarlo
