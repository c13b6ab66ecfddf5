/*
 * Connects the rewarded-video loader to the mediation service. The hooks forward each ad unit id
 * with the fixed rewarded format, and RegisterCallback adds the reward report to the shared
 * full-screen ones.
 */
#include "sdk/ads/reward_video_nefta.h"

SF_REGISTER(quarlo::advertisement::max::RewardVideoNefta,
            "Quarlo.Advertisement.Max.RewardVideoNefta", SF_BASES(eng::Component));

namespace quarlo::advertisement::max {
namespace {
// Shared by the calls and the callbacks, so the reports received match the ads requested.
constexpr platform::MediationFormat kFormat = platform::MediationFormat::Rewarded;
}  // namespace

bool RewardVideoNefta::InternalIsReady(const std::string& adUnitId) {
  return Services().mediation().IsReady(kFormat, adUnitId);
}

void RewardVideoNefta::InternalLoad(const std::string& adUnitId) {
  Services().mediation().Load(kFormat, adUnitId);
}

void RewardVideoNefta::InternalShow(const std::string& adUnitId) {
  Services().mediation().Show(kFormat, adUnitId);
}

void RewardVideoNefta::SetExtraParameter(const std::string& adUnitId, std::string_view key,
                                         std::string_view value) {
  Services().mediation().SetAdExtraParameter(kFormat, adUnitId, key, value);
}

void RewardVideoNefta::RegisterCallback() {
  platform::MediationCallbacks& c = Services().mediation().callbacks(kFormat);
  SubscribeFullScreenCallbacks(c);
  // Only the ad unit id is passed on; the reward's contents and the ad info are dropped, so the
  // grant does not depend on the amount the network reports.
  Subscribe(c.rewardReceived, [this](const std::string& id, const Reward&, const AdInfo&) {
    OnAdReceivedReward(id);
  });
}

}  // namespace quarlo::advertisement::max
