/*
 * Bridges the ad dispatcher to the world's event buses: a report reaches a handler registered for
 * every unit, which copies the fields its record needs and raises it at once.
 */
#include "sdk/ads/ad_event_bus_raiser.h"

#include "sdk/ads/ad_callback.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/ads/ad_static.h"
#include "sdk/core/events/event_bus.h"

namespace quarlo::advertisement::max {

// Call once per world: handlers cannot be removed, so a second call would raise each record twice.
// They hold world by reference.
void AdEventBusRaiser::Create(eng::World& world) {
  const std::string_view any = AdCallback::ANY_ID;
  AdCallback::RegisterOnAdLoadedEvent(world, any, [&world](EAdFormat format, const AdInfo& ad) {
    EventBus<AdLoadedEvent>::Raise(world, {ad.adUnitIdentifier, format});
  });
  // The position is read when the report arrives, not at registration.
  AdCallback::RegisterOnAdDisplayedEvent(world, any, [&world](EAdFormat format, const AdInfo& ad) {
    EventBus<AdImpressionEvent>::Raise(
        world, {ad.adUnitIdentifier, format, AdStatic::GetAdsPosition(world)});
  });
  AdCallback::RegisterOnAdRevenuePaidEvent(
      world, any, [&world](EAdFormat format, const AdInfo& ad) {
        EventBus<AdPaidEvent>::Raise(world, {format, ad.revenue});
      });
  AdCallback::RegisterOnAdClickedEvent(world, any, [&world](EAdFormat format, const AdInfo&) {
    EventBus<AdClickEvent>::Raise(world, {format});
  });
}

}  // namespace quarlo::advertisement::max
