#pragma once
// The game's tunable live-operations values as public fields. They hold their built-in values
// until the services' dependency check succeeds, then the values cached in the preference store
// under the same keys, and after a successful fetch the values the remote configuration answers
// once the fetch has been activated (then cached again). A value out of its range (a negative
// interval, ads back to back) keeps the value it would replace, with one warning.
//
// Once per run: the first control keeps the post and a later copy (the loading scene loaded
// again) removes its object, so there is one fetch per run.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/data/register_type.h"
#include "platform/services/dependency_status.h"
#include "platform/services/remote_config_backend.h"
#include "sdk/core/console/i_remote_config.h"

namespace game {

class RemoteConfigControl : public eng::Component, public quarlo::IRemoteConfig {
  SF_TYPE(RemoteConfigControl)

  static constexpr int kBuiltInBin = 2;
  static constexpr int kBuiltInAdsInterval = 20;
  static constexpr int kBuiltInAutoInterInterval = 90;
  static constexpr const char* kDefaultShowRateMission =
      "00010000001000010001000000100000100000010000000001";

  static RemoteConfigControl* instance(const eng::World& world) {
    return eng::CurrentInstance<RemoteConfigControl>(world);
  }

  bool IsDataFetched() const override { return isDataFetched; }
  std::string GetRemoteConfigData(std::string_view key,
                                  std::string_view defaultValue) const override;

  // Starts a fetch; the start-up calls it once the cache is loaded.
  void FetchDataAsync();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Reads the cached values (cached defaults where the store has none).
  void LoadCachedValues();

  std::function<void()> OnFetchDone;  // after every fetch completion
  bool isDataFetched = false;

  int fullads_enable = 1;
  int banner_enable = 1;
  int startapp_enable = 1;
  int ads_interval = kBuiltInAdsInterval;
  int time_showPopup = 90;
  int time_Countdown_RewardItem = 60;
  int first_startapp_enable = 0;
  int level_no_ads = 3;
  int time_load_startapp = 7;
  float taichi_threshold = 0.01f;
  int ios_verion_inreview = 5;
  int time_show_itemReward = 20;
  int time_tele_to_mission = 60;
  int prize_rate = 20;
  int bin = kBuiltInBin;
  int autoInterInterval = kBuiltInAutoInterInterval;
  int startMissionAdInterval = 10;
  std::string show_rate_mission = kDefaultShowRateMission;
  int time_CollectAds = 10;
  int show_native_ads = 1;

  bool isFirebaseInitialized = false;
  platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;

 private:
  void OnDependencies(platform::DependencyStatus status);
  void Initialize();
  void OnFetchComplete(platform::FetchTaskResult task);
  void ReadValues();
  void StoreValues() const;
  void FetchDone();
};

// "bin" as the game reads it: the world's live control's, or the built-in value without one.
int RemoteBin(const eng::World& world);

}  // namespace game
