/*
 * Claims the world's global post for this object's registry; if the post is taken,
 * ConfigureAsGlobal logs and changes nothing.
 */
#include "sdk/core/services/service_locator_global.h"

#include "sdk/core/services/service_locator.h"

SF_REGISTER(quarlo::ServiceLocatorGlobal, "Quarlo.ServiceLocatorGlobal",
            SF_BASES(quarlo::Bootstrapper));

namespace quarlo {

void ServiceLocatorGlobal::Bootstrap() { Container().ConfigureAsGlobal(keepAcrossScenes); }

}  // namespace quarlo
