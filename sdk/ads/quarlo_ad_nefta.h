#pragma once
// The game's ad service: the shared ad service component over the mediated provider, which
// Init creates and starts. It sits on a persistent object of the loading scene and registers
// as the global ad service when it wakes.
#include <memory>

#include "engine/data/register_type.h"
#include "sdk/ads/ad_nefta_provider.h"
#include "sdk/core/ads/ad_service_base.h"

namespace quarlo::advertisement::max {

class QuarloAd_Nefta final : public AdServiceBase {
  SF_TYPE(QuarloAd_Nefta)

  IAdProvider* Provider() override { return _provider.get(); }
  // Creates the provider and starts it; the game calls it once.
  void Init() override;

  AdNeftaProvider* NeftaProvider() const { return _provider.get(); }

 private:
  std::unique_ptr<AdNeftaProvider> _provider;
};

}  // namespace quarlo::advertisement::max
