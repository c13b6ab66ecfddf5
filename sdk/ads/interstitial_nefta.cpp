/*
 * Connects the interstitial loader to the mediation service. Each hook forwards the given ad unit
 * id with the fixed interstitial format, and no state is kept here.
 */
#include "sdk/ads/interstitial_nefta.h"

SF_REGISTER(quarlo::advertisement::max::InterstitialNefta,
            "Quarlo.Advertisement.Max.InterstitialNefta", SF_BASES(eng::Component));

namespace quarlo::advertisement::max {
namespace {
// Calls and callbacks must use the same format, or the loader would wait on reports that belong to
// another kind of ad.
constexpr platform::MediationFormat kFormat = platform::MediationFormat::Interstitial;
}  // namespace

bool InterstitialNefta::InternalIsReady(const std::string& adUnitId) {
  return Services().mediation().IsReady(kFormat, adUnitId);
}

void InterstitialNefta::InternalLoad(const std::string& adUnitId) {
  Services().mediation().Load(kFormat, adUnitId);
}

void InterstitialNefta::InternalShow(const std::string& adUnitId) {
  Services().mediation().Show(kFormat, adUnitId);
}

void InterstitialNefta::SetExtraParameter(const std::string& adUnitId, std::string_view key,
                                          std::string_view value) {
  Services().mediation().SetAdExtraParameter(kFormat, adUnitId, key, value);
}

// Interstitials need only the shared full-screen callbacks; RewardVideoNefta adds a reward
// subscription at this point.
void InterstitialNefta::RegisterCallback() {
  SubscribeFullScreenCallbacks(Services().mediation().callbacks(kFormat));
}

}  // namespace quarlo::advertisement::max
