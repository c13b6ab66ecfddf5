/*
 * Chooses between the Android and iOS fields of the settings asset and registers its type under a
 * fixed name.
 */
#include "sdk/ads/ad_config_nefta.h"

#include "sdk/core/settings/platform.h"

SF_REGISTER(quarlo::advertisement::max::AdConfigNefta, "Quarlo.Advertisement.Max.AdConfigNefta",
            SF_BASES(eng::Asset));

namespace quarlo::advertisement::max {
namespace {
// Fixed at compile time, so the accessors agree on one platform; the references they return point
// into the asset itself.
constexpr bool kAndroid = Utility::Platform() == EPlatform::Android;
}  // namespace

const std::string& AdConfigNefta::AppId() const { return kAndroid ? appIdAndroid : appIdIos; }

const AdUnitNefta& AdConfigNefta::Interstitial() const {
  return kAndroid ? interstitialAndroid : interstitialIos;
}

const AdUnitNefta& AdConfigNefta::Rewarded() const {
  return kAndroid ? rewardedAndroid : rewardedIos;
}

const std::string& AdConfigNefta::Banner() const { return kAndroid ? bannerAndroid : bannerIos; }

}  // namespace quarlo::advertisement::max
