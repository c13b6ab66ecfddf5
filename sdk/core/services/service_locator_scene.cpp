/*
 * Enters this object's registry under the object's current scene; a scene that already has one
 * keeps it.
 */
#include "sdk/core/services/service_locator_scene.h"

#include "sdk/core/services/service_locator.h"

SF_REGISTER(quarlo::ServiceLocatorScene, "Quarlo.ServiceLocatorScene",
            SF_BASES(quarlo::Bootstrapper));

namespace quarlo {

void ServiceLocatorScene::Bootstrap() { Container().ConfigureForScene(); }

}  // namespace quarlo
