#pragma once
// The ad package's settings asset ("AdConfigNefta"): the bid-insight application id and the
// mediation ad units of each format, per platform, and the privacy answers given to the
// mediation service at start-up.
#include <string>

#include "engine/data/fields.h"
#include "engine/data/register_type.h"
#include "sdk/ads/ad_unit_nefta.h"
#include "sdk/core/settings/scriptable_setting.h"

namespace quarlo::advertisement::max {

class AdConfigNefta : public ScriptableSetting<AdConfigNefta> {
  SF_TYPE(AdConfigNefta)

  // The values of the platform the build runs on (Android for this build).
  const std::string& AppId() const;
  const AdUnitNefta& Interstitial() const;
  const AdUnitNefta& Rewarded() const;
  const std::string& Banner() const;

  template <class V>
  void Fields(V& v) {
    v("appIdAndroid", appIdAndroid);
    v("interstitialAndroid", interstitialAndroid);
    v("rewardedAndroid", rewardedAndroid);
    v("bannerAndroid", bannerAndroid);
    v("appIdIos", appIdIos);
    v("interstitialIos", interstitialIos);
    v("rewardedIos", rewardedIos);
    v("bannerIos", bannerIos);
    v("hasUserConsent", hasUserConsent);
    v("doNotSell", doNotSell);
  }

  std::string appIdAndroid;
  AdUnitNefta interstitialAndroid;
  AdUnitNefta rewardedAndroid;
  std::string bannerAndroid;
  std::string appIdIos;
  AdUnitNefta interstitialIos;
  AdUnitNefta rewardedIos;
  std::string bannerIos;
  // What the player has agreed to is a build's and a market's decision, not the code's.
  bool hasUserConsent = true;
  bool doNotSell = false;
};

}  // namespace quarlo::advertisement::max
