#pragma once
// The game's one door to advertising, a persistent singleton. It paces interstitials by the
// remote "ads_interval" in real time, covers the half second before an interstitial with a
// loading shield, shows rewarded videos (a toast says so when none is ready), follows the
// banner requests of the game, and turns every paid impression into revenue analytics: the
// running total, the threshold event and the two lifetime-value ladders of the first seven login
// days. It is also the analytics service the maker's packages send their records through.
//
// It reaches the ad network only through the global ad service and does not ask about the
// no-ads flag: the callers that care test it themselves.
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "game/liveops/tracking_ltv7d.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/events/event_binding.h"

namespace game {

class IAAController : public eng::Component, public quarlo::IFirebaseTracking {
  SF_TYPE(IAAController)

  static constexpr const char* kRewardNotReadyToast = "Failed to load Reward Ad!";
  static constexpr const char* kTotalRevenueKey = "Total_Revenue";
  static constexpr const char* kThresholdCacheKey = "TaichiTroasCache";
  static constexpr const char* kThresholdKey = "taichi_threshold";
  static constexpr float kDefaultThreshold = 0.01f;
  // Past this login-day count the player has left the seven-day window.
  static constexpr int kLastLoginDayOfWindow = 6;

  // Ladder 1: upper bounds of its ten bins (USD) and the revenue step that fires it in each.
  static constexpr std::array<float, 10> min_ltv_d7_threshold = {0,     0.01f, 0.03f, 0.05f, 0.08f,
                                                                 0.12f, 0.18f, 0.29f, 0.48f, 0.9f};
  static constexpr std::array<float, 10> Incremental_Value = {0,     0.02f, 0.02f, 0.02f, 0.1f,
                                                              0.05f, 0.08f, 0.14f, 0.27f, 1.52f};
  // Ladder 2, five bins.
  static constexpr std::array<float, 5> min_ltv_d7_threshold2 = {0, 0.031f, 0.081f, 0.193f, 0.507f};
  static constexpr std::array<float, 5> Incremental_Value2 = {0.01f, 0.04f, 0.07f, 0.17f, 0.65f};

  static IAAController* Instance(const eng::World& world);

  template <class V>
  void Fields(V& v) {
    v("loadingAdsShield", loadingAdsShield);
  }

  // actionDone (may be empty) runs once when the interstitial flow ends, whatever happened: at
  // once while the interval runs or when no interstitial is ready, else when the ad closes or
  // fails to display.
  void ShowInterstitialAds(std::function<void()> actionDone, const std::string& position,
                           bool ignore_ads_interval = false);
  // actionDone runs only when the player earns the reward. notEarned (may be empty) runs when the
  // request ends without one: no video ready, or the video closed early or failed to display.
  void ShowRewardAds(std::function<void()> actionDone, const std::string& position,
                     std::function<void()> notEarned = {});
  void ShowBanner();
  void HideBanner();
  // There are no app-open ads: actionDone runs at once.
  void ShowOpenAds(std::function<void()> actionDone, const std::string& position);
  void ShowOpenApp() {}
  // Closes the gate and starts the interval, as a show does.
  void SetAdsInterval();

  // The revenue handler of every paid impression; the developer overlay calls it too.
  void OnAdRevenuePaidEvent(const quarlo::AdPaidEvent& adPaidEvent);

  // The analytics service: straight to the analytics back end.
  void LogEvent(std::string_view eventName,
                const std::vector<quarlo::TrackingParameter>& parameters) override;
  using quarlo::IFirebaseTracking::LogEvent;
  void SetUserProperty(std::string_view propertyName, std::string_view propertyValue) override;

  void Awake() override;
  // Binds the impression and revenue handlers and starts the ad network.
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  eng::Ref<eng::GameObject> loadingAdsShield;
  float waitForAdsBreak = 0.5f;  // real seconds between the shield and the interstitial
  bool doneAdsInterval = true;   // the gate: an interstitial may be shown

  // Set when a rewarded video reports its impression; never cleared.
  bool IsViewRewardAds = false;
  // Set when an interstitial or a rewarded video is sent for display; cleared on resume.
  bool IsAdsShowing = false;

 private:
  struct RewardRequest {
    std::function<void()> earned;
    std::function<void()> notEarned;
    bool ended = false;
  };

  eng::Routine IEShowAdInter(std::function<void()> actionDone, std::string position);
  eng::Routine WaitEndAdsInterval();
  void InstantHideAdsBreak();
  void OnAdImpressionEventEvent(const quarlo::AdImpressionEvent& adImpressionEvent);
  // A rewarded video closed or failed to display: the request on show ends, unearned unless
  // its reward came first.
  void OnRewardedVideoEnded();
  static void EndRewardRequest(const std::shared_ptr<RewardRequest>& request, bool earned);
  void Message(const std::string& text);

  // The record as stored, or a new one when there is none or it cannot be read.
  TrackingLTV7D ReadRecord(float revenue, bool& isNew);
  void LogValueEvent(std::string_view name, float value);

  std::shared_ptr<quarlo::EventBinding<quarlo::AdImpressionEvent>> _adImpressionEventEventBinding;
  std::shared_ptr<quarlo::EventBinding<quarlo::AdPaidEvent>> _adPaidEventEventBinding;
  std::shared_ptr<RewardRequest> rewardOnShow_;
  eng::RoutineHandle interval_;
  bool warnedUnreadableRecord_ = false;
  std::mutex revenueLock_;  // the paid reports may come from the ad package's threads
};

}  // namespace game
