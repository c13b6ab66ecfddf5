/*
 * Registers the ad provider enumerators by name with the engine.
 */
#include "sdk/core/ads/e_ad_provider.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(quarlo::EAdProvider, "Quarlo.EAdProvider", Default, MaxDefault, MaxBidfloor, Admob,
                 MaxBidfloorSuper);
