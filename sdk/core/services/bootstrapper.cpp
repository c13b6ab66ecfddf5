/*
 * Ties an object to its service registry and runs the derived set-up at most once per component.
 * Awake and an earlier lookup both go through BootstrapOnDemand, whose flag turns the second
 * arrival into a no-op.
 */
#include "sdk/core/services/bootstrapper.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/core/services/service_locator.h"

SF_REGISTER(quarlo::Bootstrapper, "Quarlo.Bootstrapper", SF_BASES(eng::Component));

namespace quarlo {

ServiceLocator& Bootstrapper::Container() {
  if (ServiceLocator* cached = container_.Get()) return *cached;
  ServiceLocator* found = GetComponent<ServiceLocator>();
  if (!found) found = &gameObject().AddComponent<ServiceLocator>();
  container_ = found;
  return *found;
}

void Bootstrapper::BootstrapOnDemand() {
  if (hasBeenBootstrapped_) return;
  // Set before the call, so a Bootstrap that leads back here returns at once instead of recursing.
  hasBeenBootstrapped_ = true;
  Bootstrap();
}

void Bootstrapper::Awake() {
  std::vector<Bootstrapper*> onObject;
  GetComponents(onObject);
  if (onObject.size() > 1 && onObject.front() != this) {
    // Two set-ups would make one registry both global and a scene's: keep the first only.
    eng::Log::Error("Bootstrapper: '" + gameObject().name() +
                    "' already carries a bootstrapper; the later one is removed");
    // Marks the rejected copy as done, so a later BootstrapOnDemand on it cannot run its
    // Bootstrap.
    hasBeenBootstrapped_ = true;
    world().Destroy(*this);
    return;
  }
  Container();
  BootstrapOnDemand();
}

}  // namespace quarlo
