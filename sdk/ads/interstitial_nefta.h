/*
 * Fits the shared loader AdNeftaBase to interstitials by overriding its format and service hooks.
 */
#pragma once
// The interstitial loader, on the mediation service's interstitial calls and callbacks.
#include "engine/data/register_type.h"
#include "sdk/ads/ad_nefta_base.h"

namespace quarlo::advertisement::max {

class InterstitialNefta final : public AdNeftaBase<InterstitialCallbackData> {
  SF_TYPE(InterstitialNefta)

  EAdFormat Format() const override { return EAdFormat::Interstitial; }

 protected:
  // The hooks take the ad unit id on each call, so one loader can serve several units, such as a
  // default and a dynamic one.
  bool InternalIsReady(const std::string& adUnitId) override;
  void InternalLoad(const std::string& adUnitId) override;
  void InternalShow(const std::string& adUnitId) override;
  void RegisterCallback() override;
  void SetExtraParameter(const std::string& adUnitId, std::string_view key,
                         std::string_view value) override;
};

}  // namespace quarlo::advertisement::max
