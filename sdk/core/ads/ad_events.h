#pragma once
// The records the ad layer raises on the event bus, one bus per record type.
#include <string>

#include "sdk/core/ads/e_ad_format.h"
#include "sdk/core/events/event_type_info.h"

namespace quarlo {

// An ad of any unit has loaded.
struct AdLoadedEvent {
  QUARLO_EVENT_TYPE(AdLoadedEvent)
  std::string AdUnit;
  EAdFormat Format = EAdFormat::None;
};

// An ad is displayed; Position is the placement current at display.
struct AdImpressionEvent {
  QUARLO_EVENT_TYPE(AdImpressionEvent)
  std::string AdUnit;
  EAdFormat Format = EAdFormat::None;
  std::string Position;
};

// Revenue is paid for an impression, in USD.
struct AdPaidEvent {
  QUARLO_EVENT_TYPE(AdPaidEvent)
  EAdFormat Format = EAdFormat::None;
  double Revenue = 0;
};

struct AdClickEvent {
  QUARLO_EVENT_TYPE(AdClickEvent)
  EAdFormat Format = EAdFormat::None;
};

// The mediation network reports that it is initialised.
struct MaxInitializedEvent {
  QUARLO_EVENT_TYPE(MaxInitializedEvent)
};

// Declared for the bidding network; never raised.
struct AdmobInitializedEvent {
  QUARLO_EVENT_TYPE(AdmobInitializedEvent)
};

}  // namespace quarlo
