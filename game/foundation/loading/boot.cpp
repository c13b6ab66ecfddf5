/*
 * Resets the service locator's statics first, then initialises the event buses, for the given
 * world.
 */
#include "game/foundation/loading/boot.h"

#include "sdk/core/events/event_bus_util.h"
#include "sdk/core/services/service_locator.h"

namespace game {

void BootBeforeFirstScene(eng::World& world) {
  quarlo::ServiceLocator::ResetStatics(world);
  quarlo::EventBusUtil::Initialize(world);
}

}  // namespace game
