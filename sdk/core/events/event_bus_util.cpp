/*
 * Keeps two lists per world in a world service: the record types the module listing names under
 * the event interface, and the descriptors of the buses those types carry. Initialize fills both,
 * and ClearAllBuses walks the second. Until Initialize has run the lists are empty, so clearing
 * does no more than write its log line.
 */
#include "sdk/core/events/event_bus_util.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/core/events/event_type_info.h"
#include "sdk/core/events/i_event.h"
#include "sdk/core/reflection/module_types.h"
#include "sdk/core/reflection/predefined_assembly_util.h"

namespace quarlo {
namespace {

// What Initialize listed for the world.
struct Lists {
  explicit Lists(eng::World&) {}
  std::vector<const ModuleType*> eventTypes;
  std::vector<const EventTypeInfo*> busTypes;
};

Lists& L(eng::World& world) { return world.Service<Lists>(); }

}  // namespace

const std::vector<const ModuleType*>& EventBusUtil::EventTypes(eng::World& world) {
  return L(world).eventTypes;
}

const std::vector<const EventTypeInfo*>& EventBusUtil::EventBusTypes(eng::World& world) {
  return L(world).busTypes;
}

void EventBusUtil::Initialize(eng::World& world) {
  L(world).eventTypes = PredefinedAssemblyUtil::GetTypes(IEvent::StaticInterface().fullName);
  // Must come after the line above, because InitializeAllBuses reads the eventTypes just stored.
  // Both lists are assigned, not appended to, so a repeated call replaces them.
  L(world).busTypes = InitializeAllBuses(world);
}

std::vector<const EventTypeInfo*> EventBusUtil::InitializeAllBuses(eng::World& world) {
  std::vector<const EventTypeInfo*> buses;
  for (const ModuleType* type : L(world).eventTypes) {
    if (!type->event) continue;  // an abstract kind of record has no bus of its own
    buses.push_back(type->event);
    eng::Log::Info("Initialized EventBus<" + type->event->shortName + ">");
  }
  return buses;
}

void EventBusUtil::ClearAllBuses(eng::World& world) {
  eng::Log::Info("Clearing all buses...");
  const std::vector<const EventTypeInfo*>& buses = L(world).busTypes;
  for (std::size_t i = 0; i < buses.size(); ++i) {
    // clearBus defaults to null in EventTypeInfo, so an entry without one is skipped.
    if (const EventTypeInfo* bus = buses[i]; bus && bus->clearBus) bus->clearBus(world);
  }
}

}  // namespace quarlo
