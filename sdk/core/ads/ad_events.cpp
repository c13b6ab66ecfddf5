/*
 * Registers the ad layer's event records with the event system, each under its type name with a
 * "Quarlo." prefix and all in the core module. There is no logic here; the fields are declared in
 * the header.
 */
#include "sdk/core/ads/ad_events.h"

#include "sdk/core/events/register_event.h"

QUARLO_REGISTER_EVENT(quarlo::AdLoadedEvent, "Quarlo.AdLoadedEvent", quarlo::kCoreModule);
QUARLO_REGISTER_EVENT(quarlo::AdImpressionEvent, "Quarlo.AdImpressionEvent", quarlo::kCoreModule);
QUARLO_REGISTER_EVENT(quarlo::AdPaidEvent, "Quarlo.AdPaidEvent", quarlo::kCoreModule);
QUARLO_REGISTER_EVENT(quarlo::AdClickEvent, "Quarlo.AdClickEvent", quarlo::kCoreModule);
QUARLO_REGISTER_EVENT(quarlo::MaxInitializedEvent, "Quarlo.MaxInitializedEvent",
                      quarlo::kCoreModule);
QUARLO_REGISTER_EVENT(quarlo::AdmobInitializedEvent, "Quarlo.AdmobInitializedEvent",
                      quarlo::kCoreModule);
