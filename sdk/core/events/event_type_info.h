#pragma once
// What the package knows about one event record type: its names, the code module that declares
// it, and how to empty its bus. Records name themselves in their body and register beside their
// code:
//
//   struct AdPaidEvent {
//     QUARLO_EVENT_TYPE(AdPaidEvent)
//     EAdFormat Format = EAdFormat::None;
//     double Revenue = 0;
//   };
//   QUARLO_REGISTER_EVENT(quarlo::AdPaidEvent, "Quarlo.AdPaidEvent", quarlo::kCoreModule);
//
// Records stay plain aggregates (no base class), so they can be made with designated initialisers.
#include <string>

namespace eng {
class World;
}

namespace quarlo {

struct EventTypeInfo {
  std::string fullName;
  std::string shortName;
  std::string module;
  void (*clearBus)(eng::World& world) = nullptr;
};

}  // namespace quarlo

#define QUARLO_EVENT_TYPE(Record) static const ::quarlo::EventTypeInfo& StaticEvent();
