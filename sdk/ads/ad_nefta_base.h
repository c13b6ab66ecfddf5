#pragma once
// One full-screen format's loader: it keeps up to two mediation ads loaded, one on each of the
// format's two ad units, and shows the better one on request.
//
// Request A loads the dynamic unit, request B the default one. A request loads optimized, with
// a bid floor from the insight service, unless the other one is itself waiting on an optimized
// load; then it loads as default, without a floor and with the mediation service's own
// retries. On the first start only A loads; B waits for the format's first answer. A failed
// load waits 2, 4, 8, 16, 32 and then 64 s of game time before its request may load again, and
// a success resets the count. A show takes the ready request whose load paid more, A on a tie.
//
// Every show request keeps its own callback record until the mediation service has finished
// with that ad: its close runs once, when that ad is hidden or fails to display, and a rewarded
// video's reward is granted at most once, also when the service reports it shortly after the ad
// was hidden (within kRewardGraceSeconds of real time).
//
// Status lines go to the log as "NeftaPluginMAX <format>: <line>", queued under a lock and
// written out once a frame.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "platform/services/insights_backend.h"
#include "platform/services/service_hub.h"
#include "sdk/ads/ad_callback_data.h"
#include "sdk/ads/ad_info.h"
#include "sdk/ads/ad_unit_nefta.h"
#include "sdk/core/ads/e_ad_format.h"
#include "sdk/core/runner/local_services.h"

namespace quarlo::advertisement::max {

namespace loader {
// Seconds a request waits after its n-th failure in a row (n capped at 6).
float RetryWait(int consecutiveFails);
// The shortest text that reads back as the same number, as the invariant culture writes it.
std::string NumberText(double value);
// The insights flag of a format: interstitial 4, rewarded 8, banner 2, others -1.
int InsightFlag(EAdFormat format);
platform::InsightAdType InsightType(EAdFormat format);
}  // namespace loader

template <class TCallback>
class AdNeftaBase : public eng::Component {
 public:
  static constexpr float TimeoutInSeconds = 5;
  static constexpr double kRewardGraceSeconds = 5;

  enum class State { Idle = 0, LoadingWithInsights = 1, Loading = 2, Ready = 3 };

  struct AdRequest {
    explicit AdRequest(std::string adUnitId = {}) : AdUnitId(std::move(adUnitId)) {}
    std::string AdUnitId;
    State state = State::Idle;
    std::optional<platform::AdInsight> Insight;  // of the last optimized load
    double Revenue = 0;
    int ConsecutiveAdFails = 0;
  };

  virtual EAdFormat Format() const = 0;

  void Init(const AdUnitNefta& config) {
    _config = config;
    _adRequestA = AdRequest(config.DynamicId);
    _adRequestB = AdRequest(config.DefaultId);
    _isFirstResponseReceived = false;
    initialized_ = true;
    RegisterCallback();
    StartLoading();
  }

  // Whether the mediation service holds an ad of either unit, whatever the requests know.
  bool IsReady() {
    return initialized_ &&
           (InternalIsReady(_config.DefaultId) || InternalIsReady(_config.DynamicId));
  }

  // True when an ad was sent for display; when false, the callback's OnClose has already run.
  bool Show(std::shared_ptr<TCallback> callback) {
    current_ = callback;
    AdRequest& a = _adRequestA;
    AdRequest& b = _adRequestB;
    if (a.state == State::Ready) {
      if (b.state == State::Ready && b.Revenue > a.Revenue && Try(b, callback)) return true;
      if (Try(a, callback)) return true;
    }
    if (b.state == State::Ready && Try(b, callback)) return true;
    eng::Log::Info("InvokeOnClose");
    if (current_ == callback) current_.reset();
    if (callback && callback->OnClose) callback->OnClose();
    return false;
  }

  // The callback record of the latest show request still waiting on its ad, if any.
  TCallback* AdCallback() const { return current_.get(); }
  const AdRequest& RequestA() const { return _adRequestA; }
  const AdRequest& RequestB() const { return _adRequestB; }
  bool IsFirstResponseReceived() const { return _isFirstResponseReceived; }
  const std::string& DefaultAdUnitId() const { return _config.DefaultId; }
  const std::string& DynamicAdUnitId() const { return _config.DynamicId; }

  void Update() override { DrainStatus(); }

  void OnDestroy() override {
    *alive_ = false;
    if (world().template FindService<platform::ServiceHub>()) {
      for (const auto& unsubscribe : unsubscribe_) unsubscribe();
    }
    unsubscribe_.clear();
  }

 protected:
  virtual bool InternalIsReady(const std::string& adUnitId) = 0;
  virtual void InternalLoad(const std::string& adUnitId) = 0;
  virtual void InternalShow(const std::string& adUnitId) = 0;
  virtual void RegisterCallback() = 0;
  virtual void SetExtraParameter(const std::string& adUnitId, std::string_view key,
                                 std::string_view value) = 0;

  // Subscribes handler to a mediation callback list for as long as the loader lives.
  template <class... Args, class Handler>
  void Subscribe(eng::Event<Args...>& event, Handler handler) {
    const eng::EventToken token = event.Add(std::move(handler));
    unsubscribe_.push_back([&event, token] { event.Remove(token); });
  }

  // The format's callback lists, bound to the handlers below.
  void SubscribeFullScreenCallbacks(platform::MediationCallbacks& c) {
    Subscribe(c.loaded, [this](const std::string& id, const AdInfo& ad) { OnAdLoaded(id, ad); });
    Subscribe(c.loadFailed,
              [this](const std::string& id, const ErrorInfo& error) { OnAdLoadFailed(id, error); });
    Subscribe(c.displayed, [this](const std::string& id, const AdInfo&) { OnAdDisplayed(id); });
    Subscribe(c.displayFailed, [this](const std::string& id, const ErrorInfo&, const AdInfo&) {
      OnAdDisplayFailed(id);
    });
    Subscribe(c.hidden, [this](const std::string& id, const AdInfo&) { OnAdHidden(id); });
    Subscribe(c.revenuePaid, [this](const std::string&, const AdInfo& ad) { OnAdRevenuePaid(ad); });
    Subscribe(c.clicked, [this](const std::string& id, const AdInfo& ad) { OnAdClicked(id, ad); });
  }

  // Rewarded videos only: grants the reward of the show of that unit, once.
  void OnAdReceivedReward(const std::string& adUnitId) {
    PruneFinishedShows();
    ShowRecord* record = nullptr;
    for (ShowRecord& r : shows_) {
      if (r.adUnitId == adUnitId && r.displayed && !r.rewarded) record = &r;  // the latest
      if (record && !record->closed) break;  // the ad on screen comes first
    }
    if (!record) {
      StatusLine("Reward of " + adUnitId + " has no show waiting for it");
      return;
    }
    record->rewarded = true;
    const std::shared_ptr<TCallback> callback = record->callback;
    if (record->closed) Forget(*record);
    if (current_ == callback) current_.reset();
    if constexpr (requires(TCallback & t) { t.OnReceived; }) {
      if (callback && callback->OnReceived) callback->OnReceived();
    }
  }

  platform::ServiceHub& Services() { return LocalServices(world()); }

 private:
  struct ShowRecord {
    ShowRecord(std::string unit, std::shared_ptr<TCallback> record)
        : adUnitId(std::move(unit)), callback(std::move(record)) {}
    std::string adUnitId;
    std::shared_ptr<TCallback> callback;
    bool displayed = false;
    bool closed = false;
    bool rewarded = false;
    double closedAt = 0;  // unscaled seconds
  };

  void StartLoading() {
    if (!initialized_) return;
    Load(_adRequestA, _adRequestB.state);
    Load(_adRequestB, _adRequestA.state);
  }

  void Load(AdRequest& request, State other) {
    if (request.state != State::Idle) return;
    if (other != State::LoadingWithInsights) {
      OptimizedLoad(request);
    } else if (_isFirstResponseReceived) {
      DefaultLoad(request);
    }
  }

  void OptimizedLoad(AdRequest& request) {
    request.state = State::LoadingWithInsights;
    std::weak_ptr<bool> alive = alive_;
    AdRequest* target = &request;
    Services().insights().GetInsights(
        loader::InsightFlag(Format()), request.Insight,
        [this, alive, target](const platform::Insights& insights) {
          if (const auto live = alive.lock(); live && *live) OnInsights(*target, insights);
        },
        TimeoutInSeconds);
  }

  void OnInsights(AdRequest& request, const platform::Insights& insights) {
    std::optional<platform::AdInsight> insight;
    if (Format() == EAdFormat::RewardedVideo) insight = insights.rewarded;
    if (Format() == EAdFormat::Interstitial) insight = insights.interstitial;
    StatusLine("Load with Insights: " + (insight ? insight->ToString() : std::string()));
    if (!insight) {
      RestartAfterFailedLoad(request);
      return;
    }
    request.Insight = insight;
    const std::string floor = loader::NumberText(insight->floorPrice);
    SetExtraParameter(request.AdUnitId, "disable_auto_retries", "true");
    SetExtraParameter(request.AdUnitId, "jC7Fp", floor);
    Services().insights().OnExternalMediationRequest(loader::InsightType(Format()),
                                                     request.AdUnitId, *insight, -1);
    StatusLine("Loading " + request.AdUnitId + " as Optimized with floor: " + floor);
    InternalLoad(request.AdUnitId);
  }

  void DefaultLoad(AdRequest& request) {
    request.state = State::Loading;
    SetExtraParameter(request.AdUnitId, "disable_auto_retries", "false");
    SetExtraParameter(request.AdUnitId, "jC7Fp", "");
    StatusLine("Loading " + request.AdUnitId + " as Default");
    Services().insights().OnExternalMediationRequest(loader::InsightType(Format()),
                                                     request.AdUnitId, -1);
    InternalLoad(request.AdUnitId);
  }

  AdRequest* Find(const std::string& adUnitId) {
    if (_adRequestA.AdUnitId == adUnitId) return &_adRequestA;
    if (_adRequestB.AdUnitId == adUnitId) return &_adRequestB;
    return nullptr;
  }

  void OnAdLoaded(const std::string& adUnitId, const AdInfo& ad) {
    Services().insights().OnExternalMediationRequestLoaded(ad);
    AdRequest* request = Find(adUnitId);
    const std::string revenue = loader::NumberText(ad.revenue);
    if (!request) {
      StatusLine("Loaded " + adUnitId + " at: " + revenue);
      return;
    }
    StatusLine("Loaded " + request->AdUnitId + " at: " + revenue);
    request->Insight.reset();
    request->ConsecutiveAdFails = 0;
    request->state = State::Ready;
    request->Revenue = ad.revenue;
    _isFirstResponseReceived = true;
    StartLoading();
  }

  void OnAdLoadFailed(const std::string& adUnitId, const ErrorInfo& error) {
    Services().insights().OnExternalMediationRequestFailed(adUnitId, error);
    AdRequest* request = Find(adUnitId);
    if (!request) {
      StatusLine("Load failed " + adUnitId + ": " + error.ToString());
      return;
    }
    StatusLine("Load Failed " + request->AdUnitId + ": " + error.ToString());
    RestartAfterFailedLoad(*request);
  }

  void RestartAfterFailedLoad(AdRequest& request) {
    ++request.ConsecutiveAdFails;
    StartRoutine(RetryAfterWait(&request));
    _isFirstResponseReceived = true;
    StartLoading();
  }

  eng::Routine RetryAfterWait(AdRequest* request) {
    co_await eng::Seconds{loader::RetryWait(request->ConsecutiveAdFails)};
    request->state = State::Idle;
    StartLoading();
  }

  bool Try(AdRequest& request, const std::shared_ptr<TCallback>& callback) {
    request.state = State::Idle;
    request.Revenue = 0;
    if (!InternalIsReady(request.AdUnitId)) {
      StartLoading();
      return false;
    }
    StatusLine("Showing " + EAdFormatName(Format()) + " " + request.AdUnitId);
    shows_.emplace_back(request.AdUnitId, callback);
    InternalShow(request.AdUnitId);
    return true;
  }

  void OnAdDisplayed(const std::string& adUnitId) {
    StatusLine("OnShowEvent");
    if (ShowRecord* record = FirstShow(adUnitId, false)) record->displayed = true;
  }

  void OnAdDisplayFailed(const std::string& adUnitId) {
    StatusLine("OnAdDisplayFailedEvent");
    StartLoading();
    ShowRecord* record = FirstShow(adUnitId, false);
    Close(record, /*keepForReward=*/false);
  }

  void OnAdHidden(const std::string& adUnitId) {
    StatusLine("OnAdHiddenEvent");
    StartLoading();
    Close(FirstShow(adUnitId, true), /*keepForReward=*/true);
  }

  void OnAdRevenuePaid(const AdInfo& ad) {
    StatusLine("OnRevenuePaidEvent " + loader::NumberText(ad.revenue));
  }

  void OnAdClicked(const std::string& adUnitId, const AdInfo& ad) {
    Services().insights().OnExternalMediationClick(adUnitId, ad);
    StatusLine("On Ad clicked " + adUnitId);
  }

  // The oldest open show of the unit that has (or has not yet) been displayed.
  ShowRecord* FirstShow(const std::string& adUnitId, bool displayed) {
    for (ShowRecord& r : shows_) {
      if (r.adUnitId == adUnitId && !r.closed && r.displayed == displayed) return &r;
    }
    return nullptr;
  }

  // Runs the show's close once. A rewarded show that has not been rewarded yet stays for the
  // grace window, so a late reward still reaches it.
  void Close(ShowRecord* record, bool keepForReward) {
    eng::Log::Info("InvokeOnClose");
    if (!record) return;
    const std::shared_ptr<TCallback> callback = record->callback;
    record->closed = true;
    record->closedAt = world().clock().unscaledTime();
    const bool waitsForReward =
        keepForReward && Format() == EAdFormat::RewardedVideo && !record->rewarded;
    if (!waitsForReward) Forget(*record);
    if (current_ == callback && !waitsForReward) current_.reset();
    if (callback && callback->OnClose) callback->OnClose();
  }

  void Forget(const ShowRecord& record) {
    const auto it = std::find_if(shows_.begin(), shows_.end(),
                                 [&record](const ShowRecord& r) { return &r == &record; });
    if (it != shows_.end()) shows_.erase(it);
  }

  void PruneFinishedShows() {
    const double now = world().clock().unscaledTime();
    std::erase_if(shows_, [this, now](const ShowRecord& r) {
      const bool expired = r.closed && now - r.closedAt > kRewardGraceSeconds;
      if (expired && current_ == r.callback) current_.reset();
      return expired;
    });
  }

 protected:
  void StatusLine(std::string text) {
    std::lock_guard lock(statusLock_);
    _statusQueue.push_back(std::move(text));
  }

 private:
  void DrainStatus() {
    if (!shows_.empty()) PruneFinishedShows();
    {
      std::lock_guard lock(statusLock_);
      if (_statusQueue.empty()) return;
      draining_.swap(_statusQueue);
    }
    const std::string prefix = "NeftaPluginMAX " + EAdFormatName(Format()) + ": ";
    for (const std::string& line : draining_) eng::Log::Info(prefix + line);
    draining_.clear();
  }

  AdUnitNefta _config;
  AdRequest _adRequestA;
  AdRequest _adRequestB;
  bool _isFirstResponseReceived = false;
  bool initialized_ = false;
  std::mutex statusLock_;
  std::vector<std::string> _statusQueue;  // guarded by statusLock_
  std::vector<std::string> draining_;     // main thread only
  std::shared_ptr<TCallback> current_;
  std::deque<ShowRecord> shows_;
  std::vector<std::function<void()>> unsubscribe_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quarlo::advertisement::max
