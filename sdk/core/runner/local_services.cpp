/*
 * Connects a world's service hub to its runner on first use and returns the hub. From then on a
 * link component on the runner's object advances the hub each frame and takes the sink away when
 * it is destroyed.
 */
#include "sdk/core/runner/local_services.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "sdk/core/runner/quarlo_go.h"

SF_REGISTER(quarlo::LocalServicesLink, "Quarlo.LocalServicesLink", SF_BASES(eng::Component));

namespace quarlo {

platform::ServiceHub& LocalServices(eng::World& world) {
  platform::ServiceHub& hub = platform::ServiceHub::Of(world);
  QuarloGo& runner = QuarloGo::Instance(world);
  // The link's presence marks the hub as connected, so later calls skip the set-up.
  if (!runner.gameObject().GetComponent<LocalServicesLink>()) {
    runner.gameObject().AddComponent<LocalServicesLink>();
    // The lambda holds the runner by reference, so the sink must not outlive it; OnDestroy clears
    // it.
    hub.SetSink([&runner](platform::ServiceHub::Action action) {
      runner.InvokeOnMainThread(std::move(action));
    });
  }
  return hub;
}

void LocalServicesLink::Update() {
  platform::ServiceHub::Of(world()).Advance(world().clock().unscaledTime());
}

void LocalServicesLink::OnDestroy() {
  if (platform::ServiceHub* hub = world().FindService<platform::ServiceHub>()) {
    hub->SetSink(nullptr);
  }
}

}  // namespace quarlo
