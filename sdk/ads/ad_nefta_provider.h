#pragma once
// The ad network behind the game's ad service: mediation with bid floors from the insight
// service. Init starts both services and the shared callback machinery; the two full-screen
// loaders and the banner come into being only when mediation reports itself initialised, and
// until then every request is answered as not ready.
//
// A banner request made before the banner exists is remembered, and the last one is applied as
// soon as the banner is created: the save data asks once at start-up, and that request must not
// be lost to a slow mediation start.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "sdk/ads/ad_config_nefta.h"
#include "sdk/ads/banner_max.h"
#include "sdk/ads/interstitial_nefta.h"
#include "sdk/ads/reward_video_nefta.h"
#include "sdk/core/ads/i_ad_provider.h"

namespace quarlo::advertisement::max {

class AdNeftaProvider final : public IAdProvider {
 public:
  // The provider of world's ad services; the world outlives it.
  explicit AdNeftaProvider(eng::World& world) : world_(&world) {}
  AdNeftaProvider(const AdNeftaProvider&) = delete;
  AdNeftaProvider& operator=(const AdNeftaProvider&) = delete;
  ~AdNeftaProvider() override;

  void Init() override;
  bool IsInterstitialReady() override;
  bool ShowInterstitial(std::function<void()> onClose) override;
  bool IsRewardedVideoReady() override;
  void ShowRewardedVideo(std::function<void()> onReceive) override;
  bool IsBannerShowing() override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;

  // The ids of the four full-screen units, dynamic before default, interstitial first.
  static std::string DisabledB2bAdUnitIds(const AdConfigNefta& config);

  const AdConfigNefta* Config() const { return config_; }
  InterstitialNefta* Interstitial() const { return _interstitial.Get(); }
  RewardVideoNefta* RewardedVideo() const { return _rewardedVideo.Get(); }
  BannerMax* Banner() const { return _bannerMax.get(); }

 private:
  bool IsRemoveAds() const;
  void OnSdkInitialized();

  eng::World* world_;
  AdConfigNefta* config_ = nullptr;
  std::unique_ptr<BannerMax> _bannerMax;
  eng::Ref<InterstitialNefta> _interstitial;
  eng::Ref<RewardVideoNefta> _rewardedVideo;
  std::optional<bool> earlyBannerRequest_;
  std::optional<eng::EventToken> initializedToken_;
};

}  // namespace quarlo::advertisement::max
