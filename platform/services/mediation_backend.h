#pragma once
// The ad mediation service: initialised once, then per ad unit loads that fill or fail with the
// service's error codes after a latency, readiness that may expire, shows that display, pay
// their revenue, may be clicked and grant or withhold a reward, and one banner that loads,
// refreshes, expands and collapses. Every call, and every load's fill or failure, is a journal
// line of the service "mediation".
//
// Answers come through the hub, so they reach the main thread; the callback lists below are
// raised there only. A fill below the floor asked for with the "jC7Fp" extra parameter is
// refused as no fill.
//
// A full-screen ad on show is the one `shownAd()`: headless it closes itself after its length
// of unscaled time (or earlier, as the scenario says); once SetClosedByPlayer(true) is set (the
// window does) it stays up until CloseShownAd, and a reward is granted only when it was watched
// to the end.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "platform/services/service_scenario.h"

namespace platform {

class ServiceHub;

enum class MediationFormat { Interstitial, Rewarded, Banner };
std::string_view MediationFormatName(MediationFormat format);

struct MediationAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER"
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string waterfallName;
  double revenue = 0;  // USD
};

struct MediationErrorInfo {
  int code = 0;
  std::string message;
  std::string mediatedNetworkErrorMessage;
  // "Code: 204, Message: No fill" (and the network's message, when there is one).
  std::string ToString() const;
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

// One family of callback lists (interstitial, rewarded or banner). Each carries the ad unit id
// first; a list the family never raises stays empty.
struct MediationCallbacks {
  eng::Event<const std::string&, const MediationAdInfo&> loaded;
  eng::Event<const std::string&, const MediationErrorInfo&> loadFailed;
  eng::Event<const std::string&, const MediationAdInfo&> displayed;
  eng::Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> displayFailed;
  eng::Event<const std::string&, const MediationAdInfo&> hidden;
  eng::Event<const std::string&, const MediationAdInfo&> clicked;
  eng::Event<const std::string&, const MediationAdInfo&> revenuePaid;
  eng::Event<const std::string&, const MediationReward&, const MediationAdInfo&> rewardReceived;
  eng::Event<const std::string&, const MediationAdInfo&> expanded;   // banner only
  eng::Event<const std::string&, const MediationAdInfo&> collapsed;  // banner only
};

class MediationBackend {
 public:
  struct ShownAd {
    MediationFormat format = MediationFormat::Interstitial;
    std::string adUnitId;
    double startedAt = 0;  // the hub's unscaled time
    float length = 0;      // seconds to watch it to the end
    std::uint64_t serial = 0;
  };

  explicit MediationBackend(ServiceHub& hub) : hub_(hub) {}

  void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids);
  void SetVerboseLogging(bool on);
  void SetExtraParameter(std::string_view key, std::string_view value);
  void SetHasUserConsent(bool consent);
  void SetDoNotSell(bool doNotSell);
  // Answers sdkInitialized once, after the scenario's delay; a second call is journaled only.
  void InitializeSdk();
  bool initialized() const { return initialized_; }
  eng::Event<> sdkInitialized;

  void Load(MediationFormat format, const std::string& adUnitId);
  bool IsReady(MediationFormat format, const std::string& adUnitId) const;
  void Show(MediationFormat format, const std::string& adUnitId);
  void SetAdExtraParameter(MediationFormat format, const std::string& adUnitId,
                           std::string_view key, std::string_view value);

  void CreateBanner(const std::string& adUnitId, std::string_view position);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  void DestroyBanner(const std::string& adUnitId);
  bool bannerVisible() const { return banner_.visible; }
  // The banner as the phone would draw it now: created, asked to show and holding a creative.
  bool bannerOnScreen() const { return banner_.created && banner_.visible && banner_.loaded; }
  const std::string& bannerPosition() const { return banner_.position; }
  const std::string& bannerNetwork() const { return banner_.ad.networkName; }

  // The service's own debugger screen: what it was initialised with and each ad unit's state,
  // until CloseMediationDebugger.
  struct UnitSummary {
    std::string adUnitId;
    MediationFormat format = MediationFormat::Interstitial;
    bool loading = false;
    bool ready = false;
    std::string network;  // of the ad it holds, when ready
  };
  void ShowMediationDebugger();
  void CloseMediationDebugger() { debuggerShown_ = false; }
  bool debuggerShown() const { return debuggerShown_; }
  std::vector<UnitSummary> UnitSummaries() const;  // by ad unit id

  MediationCallbacks& callbacks(MediationFormat format);

  const std::optional<ShownAd>& shownAd() const { return shown_; }
  // The window's panel closes the ad when the player asks.
  void SetClosedByPlayer(bool byPlayer) { closedByPlayer_ = byPlayer; }
  bool closedByPlayer() const { return closedByPlayer_; }
  // Closes the ad on show (nothing when none is): rewarded only when watched to the end.
  void CloseShownAd();

  // The extra parameter of a unit as last set; empty when never set.
  std::string AdExtraParameter(const std::string& adUnitId, std::string_view key) const;

 private:
  struct Unit {
    MediationFormat format = MediationFormat::Interstitial;
    bool loading = false;
    bool ready = false;
    double readyUntil = -1;  // -1: does not expire
    MediationAdInfo ad;
    std::map<std::string, std::string, std::less<>> extras;
  };
  struct Banner {
    std::string adUnitId;
    std::string position;
    bool created = false;
    bool visible = false;
    bool loaded = false;
    bool paidForCreative = false;
    std::uint64_t serial = 0;  // a destroy makes pending refreshes and expansions stale
    MediationAdInfo ad;
  };

  Unit& UnitFor(MediationFormat format, const std::string& adUnitId);
  ServiceScenario::Mediation::LoadOutcome NextLoad(MediationFormat format,
                                                   const std::string& adUnitId);
  ServiceScenario::Mediation::ShowOutcome NextShow();
  void FailDisplay(MediationFormat format, const std::string& adUnitId, int code,
                   MediationAdInfo ad);
  void Close(std::uint64_t serial, bool watched);
  void LoadBanner(std::uint64_t serial);
  void PayBanner();

  ServiceHub& hub_;
  bool initialized_ = false;
  bool initAsked_ = false;
  bool closedByPlayer_ = false;
  bool debuggerShown_ = false;
  std::map<std::string, Unit, std::less<>> units_;
  std::vector<bool> loadTaken_;
  bool showPending_ = false;  // displayed is on its way
  std::size_t showsTaken_ = 0;
  std::uint64_t nextShowSerial_ = 1;
  std::optional<ShownAd> shown_;
  std::optional<ServiceScenario::Mediation::ShowOutcome> shownOutcome_;
  MediationAdInfo shownAdInfo_;
  Banner banner_;
  MediationCallbacks interstitial_;
  MediationCallbacks rewarded_;
  MediationCallbacks bannerCallbacks_;
};

}  // namespace platform
