/*
 * Defines checks that tell whether the services and settings the package relies on are present.
 * Those built on IValidatorService name a service type and choose a severity, leaving the rest to
 * that base. The settings check instead derives from IValidatorT and supplies its own test.
 */
#pragma once
// The core package's console checks, in the order the console lists them.
#include "engine/core/object.h"
#include "engine/data/register_type.h"
#include "sdk/core/ads/i_ad_service.h"
#include "sdk/core/console/i_ad_interstitial_load_permission.h"
#include "sdk/core/console/i_ad_rewarded_load_permission.h"
#include "sdk/core/console/i_admob_bidding_ids_provider.h"
#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/console/i_remote_config.h"
#include "sdk/core/console/i_remove_ads_status.h"
#include "sdk/core/console/validator_t.h"
#include "sdk/core/settings/quarlo_setting.h"

namespace quarlo {

// A warning is enough: without this service, AdLoadPermission::CanLoadInterstitial answers true
// and loading goes on.
class AdInterstitialLoadPermissionValidator final
    : public eng::Object,
      public IValidatorService<IAdInterstitialLoadPermission> {
  SF_TYPE(AdInterstitialLoadPermissionValidator)
  EValidatorLevel Level() const override { return EValidatorLevel::Warning; }
};

// As with interstitials, a missing service leaves rewarded loading allowed.
class AdRewardedLoadPermissionValidator final
    : public eng::Object,
      public IValidatorService<IAdRewardedLoadPermission> {
  SF_TYPE(AdRewardedLoadPermissionValidator)
  EValidatorLevel Level() const override { return EValidatorLevel::Warning; }
};

// An error, since there is no default to stand in for the ad service: without it, the console's ad
// page has only a "Not Exist" row and no buttons.
class AdServiceValidator final : public eng::Object, public IValidatorService<IAdService> {
  SF_TYPE(AdServiceValidator)
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
};

// A warning, because RemoveAdsStatus answers false without the service, so ads simply stay on.
class RemoveAdsStatusValidator final : public eng::Object,
                                       public IValidatorService<IRemoveAdsStatus> {
  SF_TYPE(RemoveAdsStatusValidator)
  EValidatorLevel Level() const override { return EValidatorLevel::Warning; }
};

// Reported as an error, unlike the optional permission services above.
class AdmobBiddingIdsProviderValidator final : public eng::Object,
                                               public IValidatorService<IAdmobBiddingIdsProvider> {
  SF_TYPE(AdmobBiddingIdsProviderValidator)
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
};

class FirebaseTrackingValidator final : public eng::Object,
                                        public IValidatorService<IFirebaseTracking> {
  SF_TYPE(FirebaseTrackingValidator)
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
};

// Checks for the service itself, not for any value it would deliver.
class RemoteConfigValidator final : public eng::Object, public IValidatorService<IRemoteConfig> {
  SF_TYPE(RemoteConfigValidator)
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
};

class QuarloSettingValidator final : public eng::Object, public IValidatorT<QuarloSetting> {
  SF_TYPE(QuarloSettingValidator)
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
  // The settings lookup finds the world's data set on its own.
  bool IsValid(eng::World& world) const override {
    // Only presence is tested; the values inside the settings are not looked at.
    return QuarloSetting::Instance(world) != nullptr;
  }
};

}  // namespace quarlo
