/*
 * Registers the core checks under IValidator, which is how the console finds and creates them
 * without including their header. Each registration is paired with a declaration-order entry, and
 * the console sorts by that order before it builds its rows.
 */
#include "sdk/core/console/core_validators.h"

#include "sdk/core/console/declaration_order.h"

// One file, so that the declaration order below is the registration order.
SF_REGISTER(quarlo::AdInterstitialLoadPermissionValidator,
            "Quarlo.AdInterstitialLoadPermissionValidator", SF_BASES(),
            SF_INTERFACES(quarlo::IValidator));
// The sequence of these entries decides the rows: this check comes first, then the rewarded
// permission, then the ad service. Moving a pair moves its row.
QUARLO_DECLARATION_ORDER(quarlo::AdInterstitialLoadPermissionValidator);
SF_REGISTER(quarlo::AdRewardedLoadPermissionValidator, "Quarlo.AdRewardedLoadPermissionValidator",
            SF_BASES(), SF_INTERFACES(quarlo::IValidator));
QUARLO_DECLARATION_ORDER(quarlo::AdRewardedLoadPermissionValidator);
SF_REGISTER(quarlo::AdServiceValidator, "Quarlo.AdServiceValidator", SF_BASES(),
            SF_INTERFACES(quarlo::IValidator));
QUARLO_DECLARATION_ORDER(quarlo::AdServiceValidator);
SF_REGISTER(quarlo::RemoveAdsStatusValidator, "Quarlo.RemoveAdsStatusValidator", SF_BASES(),
            SF_INTERFACES(quarlo::IValidator));
QUARLO_DECLARATION_ORDER(quarlo::RemoveAdsStatusValidator);
// A check needs both macros: the first makes it discoverable as an IValidator, the second gives it
// its place.
SF_REGISTER(quarlo::AdmobBiddingIdsProviderValidator, "Quarlo.AdmobBiddingIdsProviderValidator",
            SF_BASES(), SF_INTERFACES(quarlo::IValidator));
QUARLO_DECLARATION_ORDER(quarlo::AdmobBiddingIdsProviderValidator);
SF_REGISTER(quarlo::FirebaseTrackingValidator, "Quarlo.FirebaseTrackingValidator", SF_BASES(),
            SF_INTERFACES(quarlo::IValidator));
QUARLO_DECLARATION_ORDER(quarlo::FirebaseTrackingValidator);
SF_REGISTER(quarlo::RemoteConfigValidator, "Quarlo.RemoteConfigValidator", SF_BASES(),
            SF_INTERFACES(quarlo::IValidator));
QUARLO_DECLARATION_ORDER(quarlo::RemoteConfigValidator);
// The only check here that looks for settings rather than a service; it is listed last.
SF_REGISTER(quarlo::QuarloSettingValidator, "Quarlo.QuarloSettingValidator", SF_BASES(),
            SF_INTERFACES(quarlo::IValidator));
QUARLO_DECLARATION_ORDER(quarlo::QuarloSettingValidator);
