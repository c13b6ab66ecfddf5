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

Lists& L() { return eng::World::Current().Service<Lists>(); }

}  // namespace

const std::vector<const ModuleType*>& EventBusUtil::EventTypes() { return L().eventTypes; }

const std::vector<const EventTypeInfo*>& EventBusUtil::EventBusTypes() { return L().busTypes; }

void EventBusUtil::Initialize() {
  L().eventTypes = PredefinedAssemblyUtil::GetTypes(IEvent::StaticInterface().fullName);
  L().busTypes = InitializeAllBuses();
}

std::vector<const EventTypeInfo*> EventBusUtil::InitializeAllBuses() {
  std::vector<const EventTypeInfo*> buses;
  for (const ModuleType* type : L().eventTypes) {
    if (!type->event) continue;  // an abstract kind of record has no bus of its own
    buses.push_back(type->event);
    eng::Log::Info("Initialized EventBus<" + type->event->shortName + ">");
  }
  return buses;
}

void EventBusUtil::ClearAllBuses() {
  eng::Log::Info("Clearing all buses...");
  for (std::size_t i = 0; i < L().busTypes.size(); ++i) {
    if (const EventTypeInfo* bus = L().busTypes[i]; bus && bus->clearBus) bus->clearBus();
  }
}

}  // namespace quarlo
