/*
 * Creates and starts the mediated provider that the shared ad service reaches through Provider().
 */
#include "sdk/ads/quarlo_ad_nefta.h"

SF_REGISTER(quarlo::advertisement::max::QuarloAd_Nefta, "Quarlo.Advertisement.Max.QuarloAd_Nefta",
            SF_BASES(quarlo::AdServiceBase), SF_INTERFACES(quarlo::IAdService));

namespace quarlo::advertisement::max {

void QuarloAd_Nefta::Init() {
  _provider = std::make_unique<AdNeftaProvider>(world());
  // The provider is stored before it starts, so Provider() already returns it during this call.
  _provider->Init();
}

}  // namespace quarlo::advertisement::max
