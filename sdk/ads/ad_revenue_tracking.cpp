/*
 * Turns the mediation service's paid-impression callbacks into analytics events and an attribution
 * record. Create subscribes a handler for each format, and the handler passes its ad to
 * TrackAdRevenue, which fills _parameters and sends them. The next report overwrites that list, so
 * parameters() shows the latest one only.
 */
#include "sdk/ads/ad_revenue_tracking.h"

#include "platform/services/analytics_backend.h"
#include "platform/services/attribution_backend.h"
#include "sdk/ads/kept_objects.h"
#include "sdk/core/ads/ad_static.h"
#include "sdk/core/runner/local_services.h"

namespace quarlo::advertisement::max {

AdRevenueTracking& AdRevenueTracking::Create(eng::World& world) {
  AdRevenueTracking& tracking = KeepForTheRun<AdRevenueTracking>(world);
  platform::MediationBackend& mediation = LocalServices(world).mediation();
  using F = platform::MediationFormat;
  // The handler learns its format from the capture, which is why each mediation family is paired
  // with the game's own format here. World and tracking are captured by reference and must live as
  // long as the subscriptions.
  for (const auto& [family, format] : {std::pair{F::Interstitial, EAdFormat::Interstitial},
                                       std::pair{F::Rewarded, EAdFormat::RewardedVideo},
                                       std::pair{F::Banner, EAdFormat::Banner}}) {
    mediation.callbacks(family).revenuePaid.Add(
        [&world, &tracking, format = format](const std::string&, const AdInfo& ad) {
          tracking.TrackAdRevenue(world, &ad, format);
        });
  }
  return tracking;
}

void AdRevenueTracking::TrackAdRevenue(eng::World& world, const AdInfo* ad, EAdFormat format) {
  if (!ad) return;
  const double revenue = ad->revenue;
  const bool fullScreen = format == EAdFormat::Interstitial || format == EAdFormat::RewardedVideo;
  // Only the full-screen formats read the game's current ad position; a banner reports an empty
  // placement.
  const std::string placement = fullScreen ? AdStatic::GetAdsPosition(world) : std::string();
  const std::string formatText(EAdFormatExtension::ToTrackingString(format));
  // The revenue goes out unscaled, as the amount for this one impression: 0.004 is sent as 0.004,
  // not as a per-thousand price.
  _parameters = {{"ad_platform", std::string("APPLOVIN")},
                 {"currency", std::string("usd")},
                 {"value", revenue},
                 {"ad_unit_name", ad->adUnitIdentifier},
                 {"ad_network", ad->networkName},
                 {"ad_format", formatText},
                 {"placement", placement},
                 {"ad_unit_network_id", ad->networkPlacement}};
  platform::ServiceHub& services = LocalServices(world);
  services.analytics().LogEvent("paid_ad_impression", _parameters);
  services.analytics().LogEvent("ad_impression", _parameters);
  // The attribution record's placement is the format, not the game's placement.
  services.attribution().TrackAdRevenue(
      {"applovin_max_sdk", revenue, "USD", ad->networkName, ad->adUnitIdentifier, formatText});
}

}  // namespace quarlo::advertisement::max
