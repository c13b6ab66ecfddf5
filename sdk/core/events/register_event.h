/*
 * Builds the descriptor of an event record and adds it to the module type listing during static
 * initialisation. The macro defines the record's StaticEvent around a function-local static, so
 * the descriptor is made at the first call, whichever source file asks first. A file-level
 * registrar then adds a ModuleType that points at it, and through that pointer EventBusUtil
 * reaches the bus.
 */
#pragma once
// The registration line of an event record, beside its code (see event_type_info.h).
#include <string_view>

#include "engine/data/macro_util.h"
#include "sdk/core/events/event_bus.h"
#include "sdk/core/events/event_type_info.h"
#include "sdk/core/reflection/module_types.h"
#include "sdk/core/type_names.h"

namespace quarlo::detail {

template <class Record>
EventTypeInfo MakeEventTypeInfo(std::string_view fullName, std::string_view module) {
  EventTypeInfo info;
  info.fullName = std::string(fullName);
  info.shortName = std::string(ShortTypeName(fullName));
  info.module = std::string(module);
  // The record's C++ type is erased here: code that holds just the descriptor can still clear the
  // right EventBus<Record> through this plain function pointer.
  info.clearBus = &EventBusClearer<Record>::Clear;
  return info;
}

struct EventTypeRegistrar {
  // Keeps the address of info, so the argument must outlive the registrar; the macro passes
  // StaticEvent's static.
  explicit EventTypeRegistrar(const EventTypeInfo& info)
      : type{info.fullName, info.shortName,
             info.module,   {std::string(IEvent::StaticInterface().fullName)},
             false,         false,
             &info} {
    ModuleTypes::Add(type);
  }
  ModuleType type;
};

}  // namespace quarlo::detail

// Belongs in one source file per record, since the StaticEvent definition is not inline. The line
// number keeps the registrar names apart, so put each use on its own line.
#define QUARLO_REGISTER_EVENT(Record, fullName, module)                                    \
  const ::quarlo::EventTypeInfo& Record::StaticEvent() {                                   \
    static const ::quarlo::EventTypeInfo info =                                            \
        ::quarlo::detail::MakeEventTypeInfo<Record>(fullName, module);                     \
    return info;                                                                           \
  }                                                                                        \
  static const ::quarlo::detail::EventTypeRegistrar SF_DETAIL_CAT(quarlo_event_registrar_, \
                                                                  __LINE__)(Record::StaticEvent())
