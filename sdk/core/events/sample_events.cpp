/*
 * Defines StaticEvent for both sample records and lists them under the core module.
 */
#include "sdk/core/events/sample_events.h"

#include "sdk/core/events/register_event.h"

QUARLO_REGISTER_EVENT(quarlo::TestEvent, "Quarlo.TestEvent", quarlo::kCoreModule);
QUARLO_REGISTER_EVENT(quarlo::PlayerEvent, "Quarlo.PlayerEvent", quarlo::kCoreModule);
