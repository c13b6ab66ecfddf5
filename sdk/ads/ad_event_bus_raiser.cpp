#include "sdk/ads/ad_event_bus_raiser.h"

#include "sdk/ads/ad_callback.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/ads/ad_static.h"
#include "sdk/core/events/event_bus.h"

namespace quarlo::advertisement::max {

void AdEventBusRaiser::Create() {
  const std::string_view any = AdCallback::ANY_ID;
  AdCallback::RegisterOnAdLoadedEvent(any, [](EAdFormat format, const AdInfo& ad) {
    EventBus<AdLoadedEvent>::Raise({ad.adUnitIdentifier, format});
  });
  AdCallback::RegisterOnAdDisplayedEvent(any, [](EAdFormat format, const AdInfo& ad) {
    EventBus<AdImpressionEvent>::Raise({ad.adUnitIdentifier, format, AdStatic::GetAdsPosition()});
  });
  AdCallback::RegisterOnAdRevenuePaidEvent(any, [](EAdFormat format, const AdInfo& ad) {
    EventBus<AdPaidEvent>::Raise({format, ad.revenue});
  });
  AdCallback::RegisterOnAdClickedEvent(
      any, [](EAdFormat format, const AdInfo&) { EventBus<AdClickEvent>::Raise({format}); });
}

}  // namespace quarlo::advertisement::max
