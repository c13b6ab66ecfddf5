/*
 * Connects the interstitial and rewarded units to the mediation service by passing AdId with the
 * matching format. AdUnit decides when these methods run, and results come back through the
 * callbacks registered for the id.
 */
#include "sdk/ads/ad_callback.h"
#include "sdk/ads/ad_unit/ad_unit_interstitial.h"
#include "sdk/ads/ad_unit/ad_unit_rewarded.h"
#include "sdk/core/runner/local_services.h"

namespace quarlo::advertisement::max {
namespace {

using platform::MediationFormat;

platform::MediationBackend& Mediation(eng::World& world) {
  return LocalServices(world).mediation();
}

}  // namespace

bool AdUnitInterstitial::IsReadyInternal() const {
  return Mediation(world()).IsReady(MediationFormat::Interstitial, AdId);
}
void AdUnitInterstitial::InternalLoad() {
  Mediation(world()).Load(MediationFormat::Interstitial, AdId);
}
void AdUnitInterstitial::InternalShow() {
  Mediation(world()).Show(MediationFormat::Interstitial, AdId);
}

bool AdUnitRewarded::IsReadyInternal() const {
  return Mediation(world()).IsReady(MediationFormat::Rewarded, AdId);
}
void AdUnitRewarded::InternalLoad() { Mediation(world()).Load(MediationFormat::Rewarded, AdId); }
void AdUnitRewarded::InternalShow() { Mediation(world()).Show(MediationFormat::Rewarded, AdId); }

void AdUnitRewarded::RegisterCallback() {
  // Without the base handlers a rewarded unit would never hear that its ad was loaded, shown or
  // closed.
  AdUnit::RegisterCallback();
  const std::weak_ptr<AdUnit> self = weak_from_this();
  AdCallback::RegisterOnAdReceivedRewardEvent(
      world(), AdId, [self](EAdFormat, const Reward&, const AdInfo&) {
        if (std::shared_ptr<AdUnit> unit = self.lock()) {
          // The cast holds because self was taken from this same AdUnitRewarded. A second reward
          // report finds _onReceived empty and does nothing unless a new action was set.
          auto& rewarded = static_cast<AdUnitRewarded&>(*unit);
          RunAndClear(rewarded._onReceived);
        }
      });
}

}  // namespace quarlo::advertisement::max
