#pragma once
// The phone's local services of a world, connected to the world's runner: their answers reach the
// main thread through the runner's main-thread queue, and the runner advances them once a frame
// on the unscaled clock.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "platform/services/service_hub.h"

namespace quarlo {

platform::ServiceHub& LocalServices(eng::World& world);

// On the runner's object: keeps the services' clock and, when it goes, waits for their workers
// so that none posts to a queue that is gone.
class LocalServicesLink final : public eng::Component {
  SF_TYPE(LocalServicesLink)

  void Update() override;
  void OnDestroy() override;
};

}  // namespace quarlo
