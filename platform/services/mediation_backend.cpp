/*
 * Plays an ad mediation service from the scenario's script: loads, shows and banners get scripted
 * outcomes, which reach listeners as events delivered later through the hub. A fullscreen ad goes
 * from Load, which makes its unit ready, to Show, which uses that ad up, and ends in Close, which
 * raises hidden and perhaps a reward. One fullscreen ad can be up at a time, whatever its unit.
 * The banner has its own cycle of loads and refreshes. Queued work for a shown ad or a banner
 * carries a serial number and does nothing once that number is out of date. Loads asked for before
 * initialization has finished fail.
 */
#include "platform/services/mediation_backend.h"

#include <charconv>
#include <cmath>

#include "platform/services/service_hub.h"

namespace platform {
namespace {

// Displayed and revenue-paid follow a show after this much time, as on the phone.
constexpr float kDisplayLatency = 0.1f;
// A scripted click comes this long after the display.
constexpr float kClickDelay = 1.0f;
// A close this close to the end of the ad counts as watched to the end.
constexpr double kWatchedSlack = 1e-3;

// These names go into the journal and are also compared with the format of scripted loads in
// NextLoad, so changing one changes which script entries match.
std::string_view ScenarioName(MediationFormat format) {
  switch (format) {
    case MediationFormat::Interstitial:
      return "interstitial";
    case MediationFormat::Rewarded:
      return "rewarded";
    case MediationFormat::Banner:
      return "banner";
  }
  return "interstitial";
}

std::string_view AdFormatLabel(MediationFormat format) {
  switch (format) {
    case MediationFormat::Interstitial:
      return "INTER";
    case MediationFormat::Rewarded:
      return "REWARDED";
    case MediationFormat::Banner:
      return "BANNER";
  }
  return "INTER";
}

std::string_view ErrorMessage(int code) {
  switch (code) {
    case 204:
      return "No fill";
    case -23:
      return "Fullscreen ad already showing";
    case -24:
      return "Fullscreen ad not ready";
    case -1000:
      return "Network error";
    case -1001:
      return "Network timeout";
    case -1009:
      return "No network";
    case -5001:
      return "Ad failed to load";
    case -5603:
      return "Invalid ad unit id";
    default:
      return "Unspecified error";
  }
}

// A no-fill (204) has no network message, so ToString ends after "Code: 204, Message: No fill".
MediationErrorInfo ErrorFor(int code) {
  return {code, std::string(ErrorMessage(code)), code == 204 ? "" : "network: request failed"};
}

// The floor asked for with "jC7Fp"; none when absent, empty or not a number.
std::optional<double> Floor(std::string_view text) {
  double value = 0;
  // The whole text has to be a number: "0.01x" stops before the x and counts as no floor.
  // from_chars also reads "inf" and "nan", hence the test for a finite value.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

nlohmann::ordered_json InfoJson(const MediationAdInfo& ad) {
  return {
      {"ad_unit_id", ad.adUnitIdentifier}, {"network", ad.networkName}, {"revenue", ad.revenue}};
}

}  // namespace

std::string_view MediationFormatName(MediationFormat format) { return ScenarioName(format); }

std::string MediationErrorInfo::ToString() const {
  std::string text = "Code: " + std::to_string(code) + ", Message: " + message;
  if (!mediatedNetworkErrorMessage.empty()) text += ", Network: " + mediatedNetworkErrorMessage;
  return text;
}

MediationCallbacks& MediationBackend::callbacks(MediationFormat format) {
  switch (format) {
    case MediationFormat::Interstitial:
      return interstitial_;
    case MediationFormat::Rewarded:
      return rewarded_;
    case MediationFormat::Banner:
      return bannerCallbacks_;
  }
  return interstitial_;
}

void MediationBackend::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) {
  hub_.journal().Write("mediation", "set_test_devices", {{"ids", ids}});
}

void MediationBackend::SetVerboseLogging(bool on) {
  hub_.journal().Write("mediation", "set_verbose_logging", {{"on", on}});
}

void MediationBackend::SetExtraParameter(std::string_view key, std::string_view value) {
  hub_.journal().Write("mediation", "set_extra_parameter", {{"key", key}, {"value", value}});
}

void MediationBackend::SetHasUserConsent(bool consent) {
  hub_.journal().Write("mediation", "set_has_user_consent", {{"consent", consent}});
}

void MediationBackend::SetDoNotSell(bool doNotSell) {
  hub_.journal().Write("mediation", "set_do_not_sell", {{"do_not_sell", doNotSell}});
}

// Each call is journaled, but only the first starts the delayed initialization, so sdkInitialized
// is raised once at most.
void MediationBackend::InitializeSdk() {
  hub_.journal().Write("mediation", "initialize_sdk");
  if (initAsked_) return;
  initAsked_ = true;
  hub_.Deliver(hub_.scenario().mediation.initDelay, [this] {
    // Set before the event, so that a listener can load from inside it without getting -5001.
    initialized_ = true;
    sdkInitialized.Raise();
  });
}

// Creates the unit on first use, so parameters can be set before its first load. The format of the
// latest call replaces the earlier one.
MediationBackend::Unit& MediationBackend::UnitFor(MediationFormat format,
                                                  const std::string& adUnitId) {
  auto it = units_.find(adUnitId);
  if (it == units_.end()) it = units_.emplace(adUnitId, Unit{}).first;
  it->second.format = format;
  return it->second;
}

ServiceScenario::Mediation::LoadOutcome MediationBackend::NextLoad(MediationFormat format,
                                                                   const std::string& adUnitId) {
  const ServiceScenario::Mediation& m = hub_.scenario().mediation;
  // One flag for each scripted load; growing the list keeps the flags already set.
  loadTaken_.resize(m.loads.size(), false);
  // Scripted loads are taken in order; each serves the first load it matches.
  for (std::size_t i = 0; i < m.loads.size(); ++i) {
    const auto& load = m.loads[i];
    if (loadTaken_[i]) continue;
    // An empty unit or format in the script matches any. With a rewarded entry before an open one,
    // an interstitial load takes the second, and the first waits for a rewarded load.
    if (!load.unit.empty() && load.unit != adUnitId) continue;
    if (!load.format.empty() && load.format != ScenarioName(format)) continue;
    loadTaken_[i] = true;
    return load;
  }
  return m.load;
}

void MediationBackend::Load(MediationFormat format, const std::string& adUnitId) {
  Unit& unit = UnitFor(format, adUnitId);
  const auto floorIt = unit.extras.find("jC7Fp");
  const std::string floorText = floorIt == unit.extras.end() ? "" : floorIt->second;
  hub_.journal().Write(
      "mediation", "load",
      {{"format", ScenarioName(format)}, {"ad_unit_id", adUnitId}, {"floor", floorText}});
  if (unit.loading) return;  // one load of a unit at a time, as the service does
  unit.loading = true;
  // A new load gives up the ad the unit held. If it fails, the unit has none, even if the old ad
  // had not expired.
  unit.ready = false;
  // Takes its script entry even before initialization, when the load is bound to fail with -5001.
  // The result is settled here, so initialization finishing during the latency does not rescue it.
  ServiceScenario::Mediation::LoadOutcome outcome = NextLoad(format, adUnitId);
  int error = initialized_ ? outcome.error : -5001;
  const std::optional<double> floor = Floor(floorText);
  // Only a load that would have succeeded is measured against the floor. Revenue 0.004 under a
  // floor of 0.01 turns into a no-fill; revenue equal to the floor passes.
  if (error == 0 && floor && outcome.revenue < *floor) error = 204;  // no bid above the floor
  MediationAdInfo ad;
  ad.adUnitIdentifier = adUnitId;
  ad.adFormat = std::string(AdFormatLabel(format));
  ad.networkName = outcome.network;
  ad.networkPlacement = outcome.network + "-" + adUnitId;
  ad.waterfallName = floor ? "floored" : "default";
  ad.revenue = outcome.revenue;
  const float readySeconds = hub_.scenario().mediation.readySeconds;
  // Captures the id and looks the unit up again on delivery, holding no reference to it across the
  // wait.
  hub_.Deliver(outcome.latency, [this, format, adUnitId, error, ad, readySeconds] {
    Unit& u = UnitFor(format, adUnitId);
    // Cleared before the events, so a listener to loadFailed can load the same unit again at once;
    // otherwise that call would be dropped as a second load.
    u.loading = false;
    if (error != 0) {
      hub_.journal().Write(
          "mediation", "load_failed",
          {{"format", ScenarioName(format)}, {"ad_unit_id", adUnitId}, {"code", error}});
      callbacks(format).loadFailed.Raise(adUnitId, ErrorFor(error));
      return;
    }
    hub_.journal().Write("mediation", "loaded",
                         {{"format", ScenarioName(format)},
                          {"ad_unit_id", adUnitId},
                          {"network", ad.networkName},
                          {"revenue", ad.revenue}});
    u.ready = true;
    // -1 marks an ad that does not expire; IsReady tests for a negative value.
    u.readyUntil = readySeconds > 0 ? hub_.now() + readySeconds : -1;
    u.ad = ad;
    // Raised last, when the unit is already ready, so a listener may call Show directly.
    callbacks(format).loaded.Raise(adUnitId, ad);
  });
}

// Goes by the unit id alone and ignores the format. Expiry is checked against the clock on each
// call: the ready flag stays set on an expired ad, and at readyUntil itself the ad is no longer
// ready.
bool MediationBackend::IsReady(MediationFormat, const std::string& adUnitId) const {
  const auto it = units_.find(adUnitId);
  if (it == units_.end() || !it->second.ready) return false;
  return it->second.readyUntil < 0 || hub_.now() < it->second.readyUntil;
}

// Show asks for an outcome only after its own checks, so a show refused with -23 or -24 uses up no
// script entry.
ServiceScenario::Mediation::ShowOutcome MediationBackend::NextShow() {
  const ServiceScenario::Mediation& m = hub_.scenario().mediation;
  if (showsTaken_ < m.shows.size()) return m.shows[showsTaken_++];
  return m.show;
}

// Reports through the hub after the display latency, so the caller of Show gets a failure as an
// event, as it does a success.
void MediationBackend::FailDisplay(MediationFormat format, const std::string& adUnitId, int code,
                                   MediationAdInfo ad) {
  hub_.Deliver(kDisplayLatency, [this, format, adUnitId, code, ad = std::move(ad)] {
    callbacks(format).displayFailed.Raise(adUnitId, ErrorFor(code), ad);
  });
}

void MediationBackend::Show(MediationFormat format, const std::string& adUnitId) {
  hub_.journal().Write("mediation", "show",
                       {{"format", ScenarioName(format)}, {"ad_unit_id", adUnitId}});
  const bool ready = IsReady(format, adUnitId);
  Unit& unit = UnitFor(format, adUnitId);
  MediationAdInfo ad = unit.ad;
  // A unit that was never loaded has a blank ad; the failure event should still name the unit.
  ad.adUnitIdentifier = adUnitId;
  // showPending_ covers the time between an accepted Show and its display, while shown_ is still
  // empty. A second Show in that gap gets -23 too.
  if (shown_ || showPending_) {
    FailDisplay(format, adUnitId, -23, std::move(ad));
    return;
  }
  if (!ready) {
    FailDisplay(format, adUnitId, -24, std::move(ad));
    return;
  }
  // The ad is spent even when the script makes the display fail, so the unit needs a new load
  // either way.
  unit.ready = false;  // an ad is shown once
  const ServiceScenario::Mediation::ShowOutcome outcome = NextShow();
  if (outcome.displayError != 0) {
    FailDisplay(format, adUnitId, outcome.displayError, std::move(ad));
    return;
  }
  showPending_ = true;
  const std::uint64_t serial = nextShowSerial_++;
  hub_.Deliver(kDisplayLatency, [this, format, adUnitId, ad, outcome, serial] {
    showPending_ = false;
    // The start time is that of the display, not of the Show call; CloseShownAd measures the
    // watched time from it.
    shown_ = ShownAd{format, adUnitId, hub_.now(), outcome.length, serial};
    shownOutcome_ = outcome;
    shownAdInfo_ = ad;
    hub_.journal().Write("mediation", "displayed", InfoJson(ad));
    MediationCallbacks& c = callbacks(format);
    c.displayed.Raise(adUnitId, ad);
    c.revenuePaid.Raise(adUnitId, ad);
    if (outcome.clicked) {
      hub_.Deliver(kClickDelay, [this, serial] {
        // Drops the click if the ad was closed within the click delay or another one is up by
        // then.
        if (!shown_ || shown_->serial != serial) return;
        callbacks(shown_->format).clicked.Raise(shown_->adUnitId, shownAdInfo_);
      });
    }
    // With this set, no close is scheduled and the ad stays up until CloseShownAd is called.
    if (closedByPlayer_) return;
    // Without a scripted close the ad runs its full length and counts as watched. With a length of
    // 30 and closedAfter 5 it closes after 5 seconds, unwatched.
    const float closeAfter = outcome.closedAfter ? *outcome.closedAfter : outcome.length;
    hub_.Deliver(closeAfter, [this, serial, watched = closeAfter >= outcome.length] {
      Close(serial, watched);
    });
  });
}

void MediationBackend::CloseShownAd() {
  if (!shown_) return;
  Close(shown_->serial, hub_.now() - shown_->startedAt + kWatchedSlack >= shown_->length);
}

// Both the scheduled close and CloseShownAd end up here. Whichever comes first clears shown_, and
// the later one finds no ad or another serial and returns, so hidden and the reward are not raised
// twice.
void MediationBackend::Close(std::uint64_t serial, bool watched) {
  if (!shown_ || shown_->serial != serial) return;
  // Copies are taken because the state is cleared before any event goes out. A listener to hidden
  // can then show the next ad without being refused with -23.
  const ShownAd ad = *shown_;
  const ServiceScenario::Mediation::ShowOutcome outcome = *shownOutcome_;
  const MediationAdInfo info = shownAdInfo_;
  shown_.reset();
  shownOutcome_.reset();
  hub_.journal().Write("mediation", "hidden", {{"ad_unit_id", ad.adUnitId}, {"watched", watched}});
  using Reward = ServiceScenario::Mediation::Reward;
  // Needs a rewarded ad, watched to the end, and a script that grants a reward; an early close
  // earns nothing.
  const bool rewards =
      ad.format == MediationFormat::Rewarded && watched && outcome.reward != Reward::None;
  MediationCallbacks& c = callbacks(ad.format);
  const MediationReward reward{"coins", 1};
  if (rewards && outcome.reward == Reward::BeforeHidden) {
    c.rewardReceived.Raise(ad.adUnitId, reward, info);
  }
  c.hidden.Raise(ad.adUnitId, info);
  // Here the reward follows hidden by rewardDelay, so a listener cannot take hidden without a
  // reward to mean that none is coming. By then another ad may be up, which is why the id, reward
  // and info travel with the function.
  if (rewards && outcome.reward == Reward::AfterHidden) {
    hub_.Deliver(outcome.rewardDelay, [this, id = ad.adUnitId, reward, info] {
      callbacks(MediationFormat::Rewarded).rewardReceived.Raise(id, reward, info);
    });
  }
}

// Replaces any earlier value of the key. Load reads the floor from these extras when it is called,
// so a floor has to be set before the load it is meant for.
void MediationBackend::SetAdExtraParameter(MediationFormat format, const std::string& adUnitId,
                                           std::string_view key, std::string_view value) {
  hub_.journal().Write(
      "mediation", "set_ad_extra_parameter",
      {{"format", ScenarioName(format)}, {"ad_unit_id", adUnitId}, {"key", key}, {"value", value}});
  UnitFor(format, adUnitId).extras[std::string(key)] = std::string(value);
}

// Searches without creating a unit. An unknown unit, an unset key and an empty value all give an
// empty string.
std::string MediationBackend::AdExtraParameter(const std::string& adUnitId,
                                               std::string_view key) const {
  const auto unit = units_.find(adUnitId);
  if (unit == units_.end()) return {};
  const auto it = unit->second.extras.find(key);
  return it == unit->second.extras.end() ? std::string() : it->second;
}

void MediationBackend::CreateBanner(const std::string& adUnitId, std::string_view position) {
  hub_.journal().Write("mediation", "create_banner",
                       {{"ad_unit_id", adUnitId}, {"position", position}});
  // Replaces any earlier banner, whatever its unit. The raised serial makes the old banner's
  // queued loads, refreshes and expansions do nothing when they come due. The new one starts
  // created but hidden, unloaded and unpaid.
  banner_ =
      Banner{adUnitId, std::string(position), true, false, false, false, banner_.serial + 1, {}};
  const std::uint64_t serial = banner_.serial;
  LoadBanner(serial);
  // Expansion times count from creation and each length from its own expansion. They depend
  // neither on a finished load nor on the banner being visible.
  for (const auto& [at, length] : hub_.scenario().mediation.banner.expansions) {
    hub_.Deliver(at, [this, serial, length = length] {
      if (banner_.serial != serial || !banner_.created) return;
      bannerCallbacks_.expanded.Raise(banner_.adUnitId, banner_.ad);
      hub_.Deliver(length, [this, serial] {
        // Checked again, since the banner may have been destroyed or replaced while expanded.
        if (banner_.serial != serial || !banner_.created) return;
        bannerCallbacks_.collapsed.Raise(banner_.adUnitId, banner_.ad);
      });
    });
  }
}

void MediationBackend::LoadBanner(std::uint64_t serial) {
  const ServiceScenario::Mediation::Banner& b = hub_.scenario().mediation.banner;
  hub_.Deliver(b.latency, [this, serial] {
    if (banner_.serial != serial || !banner_.created) return;
    const ServiceScenario::Mediation::Banner& script = hub_.scenario().mediation.banner;
    if (script.error != 0) {
      bannerCallbacks_.loadFailed.Raise(banner_.adUnitId, ErrorFor(script.error));
    } else {
      banner_.loaded = true;
      // Each successful load brings a new creative, which may pay once more.
      banner_.paidForCreative = false;
      banner_.ad = {banner_.adUnitId,
                    "BANNER",
                    script.network,
                    script.network + "-" + banner_.adUnitId,
                    "",
                    "default",
                    script.revenue};
      bannerCallbacks_.loaded.Raise(banner_.adUnitId, banner_.ad);
      PayBanner();
    }
    // The service refreshes its banner, or retries a failed one, on its own.
    if (script.refresh > 0) {
      // The wait starts when a load ends, so with latency 0.5 and refresh 10 loads end at 0.5 and
      // 11 seconds. Without a refresh time there is one load and no retry.
      hub_.Deliver(script.refresh, [this, serial] {
        if (banner_.serial == serial && banner_.created) LoadBanner(serial);
      });
    }
  });
}

// Raises revenue once for each creative, as soon as it is both loaded and visible. Either can come
// last, so LoadBanner and ShowBanner both call this. Hiding and showing the same creative does not
// pay again, and one loaded while hidden pays at the next ShowBanner.
void MediationBackend::PayBanner() {
  if (!banner_.visible || !banner_.loaded || banner_.paidForCreative) return;
  banner_.paidForCreative = true;
  bannerCallbacks_.revenuePaid.Raise(banner_.adUnitId, banner_.ad);
}

void MediationBackend::ShowBanner(const std::string& adUnitId) {
  hub_.journal().Write("mediation", "show_banner", {{"ad_unit_id", adUnitId}});
  if (!banner_.created || banner_.adUnitId != adUnitId) return;
  banner_.visible = true;
  PayBanner();
}

// A hidden banner goes on loading and refreshing; only its visibility changes.
void MediationBackend::HideBanner(const std::string& adUnitId) {
  hub_.journal().Write("mediation", "hide_banner", {{"ad_unit_id", adUnitId}});
  if (banner_.adUnitId == adUnitId) banner_.visible = false;
}

void MediationBackend::DestroyBanner(const std::string& adUnitId) {
  hub_.journal().Write("mediation", "destroy_banner", {{"ad_unit_id", adUnitId}});
  if (banner_.adUnitId != adUnitId) return;
  banner_.created = false;
  banner_.visible = false;
  banner_.loaded = false;
  // Together with created, this ends the refresh cycle: a load or refresh still queued sees a
  // different serial and stops.
  ++banner_.serial;
}

void MediationBackend::ShowMediationDebugger() {
  hub_.journal().Write("mediation", "show_mediation_debugger");
  debuggerShown_ = true;
}

std::vector<MediationBackend::UnitSummary> MediationBackend::UnitSummaries() const {
  std::vector<UnitSummary> out;
  out.reserve(units_.size());
  for (const auto& [id, unit] : units_) {
    // Asks IsReady rather than the flag, so an expired ad is listed as not ready and without its
    // network. Units known only from a parameter are listed as well.
    const bool ready = IsReady(unit.format, id);
    out.push_back({id, unit.format, unit.loading, ready, ready ? unit.ad.networkName : ""});
  }
  return out;
}

}  // namespace platform
