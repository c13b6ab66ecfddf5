#include "sdk/ads/ad_callback.h"
#include "sdk/ads/ad_unit/ad_unit_interstitial.h"
#include "sdk/ads/ad_unit/ad_unit_rewarded.h"
#include "sdk/core/runner/local_services.h"

namespace quarlo::advertisement::max {
namespace {

using platform::MediationFormat;

platform::MediationBackend& Mediation() { return LocalServices().mediation(); }

}  // namespace

bool AdUnitInterstitial::IsReadyInternal() const {
  return Mediation().IsReady(MediationFormat::Interstitial, AdId);
}
void AdUnitInterstitial::InternalLoad() { Mediation().Load(MediationFormat::Interstitial, AdId); }
void AdUnitInterstitial::InternalShow() { Mediation().Show(MediationFormat::Interstitial, AdId); }

bool AdUnitRewarded::IsReadyInternal() const {
  return Mediation().IsReady(MediationFormat::Rewarded, AdId);
}
void AdUnitRewarded::InternalLoad() { Mediation().Load(MediationFormat::Rewarded, AdId); }
void AdUnitRewarded::InternalShow() { Mediation().Show(MediationFormat::Rewarded, AdId); }

void AdUnitRewarded::RegisterCallback() {
  AdUnit::RegisterCallback();
  const std::weak_ptr<AdUnit> self = weak_from_this();
  AdCallback::RegisterOnAdReceivedRewardEvent(
      AdId, [self](EAdFormat, const Reward&, const AdInfo&) {
        if (std::shared_ptr<AdUnit> unit = self.lock()) {
          auto& rewarded = static_cast<AdUnitRewarded&>(*unit);
          RunAndClear(rewarded._onReceived);
        }
      });
}

}  // namespace quarlo::advertisement::max
