#pragma once
// The bus set-up that runs once in each world before its first scene loads: it lists the event
// records of the game's own code modules (not the core package's) and the buses that go with them.
// The buses themselves still come into being at their first use.
#include <vector>

namespace quarlo {

struct EventTypeInfo;
struct ModuleType;

class EventBusUtil {
 public:
  static const std::vector<const ModuleType*>& EventTypes();
  static const std::vector<const EventTypeInfo*>& EventBusTypes();

  // Lists the records and logs "Initialized EventBus<" + name + ">" for each bus.
  static void Initialize();
  // Logs "Clearing all buses..." and empties every bus that Initialize listed.
  static void ClearAllBuses();

 private:
  static std::vector<const EventTypeInfo*> InitializeAllBuses();
};

}  // namespace quarlo
