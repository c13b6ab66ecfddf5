#pragma once
// The bus set-up that runs once in each world before its first scene loads: it lists the event
// records of the game's own code modules (not the core package's) and the buses that go with them.
// The buses themselves still come into being at their first use.
#include <vector>

namespace eng {
class World;
}

namespace quarlo {

struct EventTypeInfo;
struct ModuleType;

class EventBusUtil {
 public:
  static const std::vector<const ModuleType*>& EventTypes(eng::World& world);
  static const std::vector<const EventTypeInfo*>& EventBusTypes(eng::World& world);

  // Lists the records and logs "Initialized EventBus<" + name + ">" for each bus.
  static void Initialize(eng::World& world);
  // Logs "Clearing all buses..." and empties every bus of the world that Initialize listed.
  static void ClearAllBuses(eng::World& world);

 private:
  static std::vector<const EventTypeInfo*> InitializeAllBuses(eng::World& world);
};

}  // namespace quarlo
