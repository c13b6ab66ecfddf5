#include "sdk/core/ads/e_ad_format.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(quarlo::EAdFormat, "Quarlo.EAdFormat", None, Interstitial, RewardedVideo, Banner,
                 AppOpen);
