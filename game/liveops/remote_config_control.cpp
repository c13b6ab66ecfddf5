/*
 * Loads, fetches, checks and caches the remote values, driven by one table that ties each
 * whole-number key to its field. Start asks for the dependency check; its success leads through
 * Initialize, which loads the cache, hands the service its defaults and begins the fetch. A
 * successful fetch is activated, read into the fields and written back to the preference store,
 * and then OnFetchDone is called. The answers come through callbacks that hold a Ref to the
 * control, so one that outlives it does nothing.
 */
#include "game/liveops/remote_config_control.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/sdk_manager.h"
#include "platform/services/dependency_check.h"
#include "sdk/core/runner/local_services.h"

SF_REGISTER(game::RemoteConfigControl, "Game.RemoteConfigControl", SF_BASES(eng::Component),
            SF_INTERFACES(quarlo::IRemoteConfig));

namespace game {
namespace {

// What a whole-number value may be. Intervals and periods below zero, and the ad intervals at
// zero (ads back to back), keep the value they would replace.
enum class Range { Any, NotNegative, Positive };

// One row drives loading, defaults, reading and storing, with the member pointer telling the loops
// which field to write. cachedDefault stands in for a missing cache entry, while builtIn replaces
// a cached value that is out of range.
struct WholeValue {
  const char* key;
  int RemoteConfigControl::*field;
  int builtIn;
  int cachedDefault;
  Range range;
};

// In field order.
constexpr std::array<WholeValue, 18> kWholeValues = {{
    {"fullads_enable", &RemoteConfigControl::fullads_enable, 1, 1, Range::Any},
    {"banner_enable", &RemoteConfigControl::banner_enable, 1, 1, Range::Any},
    {"startapp_enable", &RemoteConfigControl::startapp_enable, 1, 1, Range::Any},
    {"ads_interval", &RemoteConfigControl::ads_interval, 20, 20, Range::Positive},
    {"time_showPopup", &RemoteConfigControl::time_showPopup, 90, 90, Range::Any},
    {"time_RewardItem", &RemoteConfigControl::time_Countdown_RewardItem, 60, 60, Range::Any},
    {"first_startapp_enable", &RemoteConfigControl::first_startapp_enable, 0, 0, Range::Any},
    {"level_no_ads", &RemoteConfigControl::level_no_ads, 3, 3, Range::Any},
    {"time_load_startapp", &RemoteConfigControl::time_load_startapp, 7, 6, Range::Any},
    {"ios_verion_inreview", &RemoteConfigControl::ios_verion_inreview, 5, 5, Range::Any},
    {"time_show_itemReward", &RemoteConfigControl::time_show_itemReward, 20, 20, Range::Any},
    {"time_tele_to_mission", &RemoteConfigControl::time_tele_to_mission, 60, 60,
     Range::NotNegative},
    {"prize_rate", &RemoteConfigControl::prize_rate, 20, 20, Range::Any},
    {"bin", &RemoteConfigControl::bin, RemoteConfigControl::kBuiltInBin, 2, Range::Any},
    {"autoInterInterval", &RemoteConfigControl::autoInterInterval, 90, 60, Range::Positive},
    // 0 means no interstitial at mission starts.
    {"startMissionAdInterval", &RemoteConfigControl::startMissionAdInterval, 10, 10,
     Range::NotNegative},
    {"time_CollectAds", &RemoteConfigControl::time_CollectAds, 10, 120, Range::Any},
    {"show_native_ads", &RemoteConfigControl::show_native_ads, 1, 1, Range::Any},
}};

// These two are a float and a string, so they stay outside the whole-number table and are handled
// by name wherever the table is looped over.
constexpr const char* kTaichiKey = "taichi_threshold";
constexpr float kTaichiCachedDefault = 0.01f;
constexpr const char* kShowRateKey = "show_rate_mission";

// The order the service is handed its defaults in.
constexpr std::array<const char*, 20> kDefaultsOrder = {
    "fullads_enable",        "banner_enable",          "startapp_enable", "level_no_ads",
    "first_startapp_enable", "time_load_startapp",     "ads_interval",    kTaichiKey,
    "ios_verion_inreview",   "time_showPopup",         "time_RewardItem", "time_show_itemReward",
    "time_CollectAds",       "time_tele_to_mission",   "prize_rate",      "bin",
    "autoInterInterval",     "startMissionAdInterval", kShowRateKey,      "show_native_ads",
};

// Zero passes NotNegative but fails Positive, which is the only difference between the two.
bool InRange(int value, Range range) {
  switch (range) {
    case Range::Any:
      return true;
    case Range::NotNegative:
      return value >= 0;
    case Range::Positive:
      return value > 0;
  }
  return true;
}

// The whole part, held inside an int.
int WholePart(double value) {
  // NaN would slip past both comparisons below, and converting it or a too large double to int is
  // undefined. So 19.9 gives 19, -0.5 gives 0, and 1e12 gives the largest int.
  if (!std::isfinite(value)) return 0;
  const double whole = std::trunc(value);
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (whole <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(whole);
}

// value, or keep with a warning when value is out of the key's range.
int Checked(const WholeValue& entry, int value, int keep, const char* from) {
  // The caller chooses the fallback: the built-in value for a cached number, the field's present
  // value for a remote one. A remote "ads_interval" of 0 over a field holding 20 logs the warning
  // and returns 20.
  if (InRange(value, entry.range)) return value;
  eng::Log::Warning(std::string("RemoteConfig: ") + from + " \"" + entry.key + "\" " +
                    std::to_string(value) + " is out of range; keeping " + std::to_string(keep));
  return keep;
}

}  // namespace

void RemoteConfigControl::Awake() {
  if (!eng::InstanceSlotOf<RemoteConfigControl>(world()).KeepFirst(*this)) {
    // The whole object goes, along with whatever else sits on it.
    world().Destroy(gameObject());
    return;
  }
}

void RemoteConfigControl::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void RemoteConfigControl::Start() {
  // A copy that lost the slot must not begin a second check and fetch.
  if (instance(world()) != this) return;
  eng::Ref<RemoteConfigControl> self(this);
  quarlo::LocalServices(world()).dependencies().CheckAndFixOnMainThread(
      "remote_config", [self](platform::DependencyStatus status) {
        if (RemoteConfigControl* live = self.Get()) live->OnDependencies(status);
      });
  // Callers can reach the control through the interface before any fetch has finished; until then
  // GetRemoteConfigData hands back their own default.
  quarlo::IRemoteConfig::Register(world(), this);
}

void RemoteConfigControl::OnDependencies(platform::DependencyStatus status) {
  dependencyStatus = status;
  // On failure the fields stay as they were: this path loads no cache, starts no fetch and does
  // not call OnFetchDone.
  if (status != platform::DependencyStatus::Available) {
    eng::Log::Error("Could not resolve all Firebase dependencies: " +
                    std::string(platform::DependencyStatusName(status)));
    return;
  }
  // Initialize comes before the manager's flag, so whoever sees the flag set by this step finds
  // the cached values already loaded.
  Initialize();
  if (Manager* manager = Manager::instance(world())) manager->firebaseIsReady = true;
}

void RemoteConfigControl::LoadCachedValues() {
  for (const WholeValue& entry : kWholeValues) {
    // With nothing stored, "autoInterInterval" becomes 60 although its field started at 90; a
    // stored 0 is out of range and gives 90.
    const int cached = eng::Prefs::GetInt(world(), entry.key, entry.cachedDefault);
    this->*entry.field = Checked(entry, cached, entry.builtIn, "cached");
  }
  taichi_threshold = eng::Prefs::GetFloat(world(), kTaichiKey, kTaichiCachedDefault);
  show_rate_mission = eng::Prefs::GetString(world(), kShowRateKey, kDefaultShowRateMission);
}

void RemoteConfigControl::Initialize() {
  // The cache must be loaded first, because the defaults below are taken from the fields. The
  // service is thus handed the last cached values where there are any.
  LoadCachedValues();
  nlohmann::ordered_json defaults = nlohmann::ordered_json::object();
  // A new whole-number key needs a row in kWholeValues and a place in kDefaultsOrder. A name found
  // in neither the table nor the two special cases is passed over silently, and a row missing from
  // the order gets no default.
  for (const char* key : kDefaultsOrder) {
    const std::string name(key);
    if (name == kTaichiKey) {
      defaults[name] = taichi_threshold;
    } else if (name == kShowRateKey) {
      defaults[name] = show_rate_mission;
    } else {
      for (const WholeValue& entry : kWholeValues) {
        if (name == entry.key) defaults[name] = this->*entry.field;
      }
    }
  }
  quarlo::LocalServices(world()).remoteConfig().SetDefaultsAsync(defaults);  // not awaited
  eng::Log::Info("RemoteConfig configured and ready!");
  isFirebaseInitialized = true;
  FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
  eng::Log::Info("Fetching data...");
  eng::Ref<RemoteConfigControl> self(this);
  quarlo::LocalServices(world()).remoteConfig().FetchAsync(
      0, [self](platform::FetchTaskResult task) {
        if (RemoteConfigControl* live = self.Get()) live->OnFetchComplete(task);
      });
}

void RemoteConfigControl::OnFetchComplete(platform::FetchTaskResult task) {
  // The task's outcome only picks the log line; what happens next depends on the service's last
  // fetch status.
  if (task.canceled) {
    eng::Log::Info("Fetch canceled.");
  } else if (task.faulted) {
    eng::Log::Info("Fetch encountered an error.");
  } else {
    eng::Log::Info("Fetch completed successfully!");
  }
  platform::RemoteConfigBackend& service = quarlo::LocalServices(world()).remoteConfig();
  const platform::RemoteConfigInfo& info = service.info();
  switch (info.lastFetchStatus) {
    case platform::LastFetchStatus::Pending:
      eng::Log::Info("Latest Fetch call still pending.");
      break;
    case platform::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled) {
        eng::Log::Info("Fetch throttled until " + info.throttledEndTime);
      } else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error) {
        eng::Log::Info("Fetch failed for unknown reason");
      }
      break;
    case platform::LastFetchStatus::Success: {
      // The values are read once the activation has finished: read at once, they would be the
      // previous fetch's.
      eng::Ref<RemoteConfigControl> self(this);
      // Copied because info is only a reference and the activation finishes later.
      const std::string fetchTime = info.fetchTime;
      service.ActivateAsync([self, fetchTime](bool) {
        RemoteConfigControl* live = self.Get();
        if (!live) return;
        eng::Log::Info("Remote data loaded and ready (last fetch time " + fetchTime + ").");
        live->ReadValues();
        live->FetchDone();
      });
      // The activation callback calls FetchDone itself; falling through would announce the fetch
      // before its values are read. The pending and failed cases do fall through, and leave the
      // fields unchanged.
      return;
    }
  }
  FetchDone();
}

void RemoteConfigControl::ReadValues() {
  const platform::RemoteConfigBackend& service = quarlo::LocalServices(world()).remoteConfig();
  for (const WholeValue& entry : kWholeValues) {
    const int value = WholePart(service.GetValue(entry.key).DoubleValue());
    // The fallback is what the field holds now, the cached value or that of an earlier fetch,
    // rather than the built-in one.
    this->*entry.field = Checked(entry, value, this->*entry.field, "remote");
  }
  // The threshold and the mission string are taken as they come, with no range check.
  taichi_threshold = static_cast<float>(service.GetValue(kTaichiKey).DoubleValue());
  show_rate_mission = service.GetValue(kShowRateKey).StringValue();
  if (Manager* manager = Manager::instance(world())) manager->loadRemoveConfigSuccess = true;
  // The checked fields are what gets cached, so a rejected remote number does not reach the store.
  StoreValues();
  // Set after the fields are filled, since it switches GetRemoteConfigData from the caller's
  // default to the service.
  isDataFetched = true;
}

// Writes the keys that LoadCachedValues reads, so the next run starts from these values and no
// longer needs the cached defaults.
void RemoteConfigControl::StoreValues() const {
  for (const WholeValue& entry : kWholeValues)
    eng::Prefs::SetInt(world(), entry.key, this->*entry.field);
  eng::Prefs::SetFloat(world(), kTaichiKey, taichi_threshold);
  eng::Prefs::SetString(world(), kShowRateKey, show_rate_mission);
}

void RemoteConfigControl::FetchDone() {
  // Calling an empty std::function throws, and a listener is optional.
  if (OnFetchDone) OnFetchDone();
}

// Answers with the service's own text, not the checked field: for an "ads_interval" of 0 it
// returns that 0 while the field keeps its earlier value. After the first successful read
// defaultValue is no longer used, even for a key the service does not know.
std::string RemoteConfigControl::GetRemoteConfigData(std::string_view key,
                                                     std::string_view defaultValue) const {
  if (!isDataFetched) return std::string(defaultValue);
  return quarlo::LocalServices(world()).remoteConfig().GetValue(key).StringValue();
}

int RemoteBin(const eng::World& world) {
  const RemoteConfigControl* control = RemoteConfigControl::instance(world);
  // Without a control the answer is 2, which differs from InternetChecker's kProbingBin of 1.
  // Before a fetch has been read, a live control gives its built-in or cached value.
  return control ? control->bin : RemoteConfigControl::kBuiltInBin;
}

}  // namespace game
