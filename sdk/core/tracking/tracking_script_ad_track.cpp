/*
 * Turns one step of an ad's life into the parameter list that is sent, from fields that callers
 * set directly or through the chained Add methods. The list is rebuilt from the current fields at
 * every read, so a field changed after a read shows up only in the next one.
 */
#include "sdk/core/tracking/tracking_script_ad_track.h"

#include <algorithm>

#include "engine/core/world.h"
#include "platform/services/reachability.h"
#include "platform/services/service_hub.h"
#include "sdk/core/logging/debugger.h"

namespace quarlo {
namespace {

std::string_view PlatformName(EAdPlatform platform) {
  return platform == EAdPlatform::Admob ? "Admob" : "Applovin";
}

bool Online(eng::World& world) {
  return platform::ServiceHub::Of(world).reachability().reachable();
}

}  // namespace

std::string_view TrackingScript_AdTrack::ActionName(ACTION_NAME action) {
  switch (action) {
    case ACTION_NAME::opportunity:
      return "opportunity";
    case ACTION_NAME::request:
      return "request";
    case ACTION_NAME::load_fail:
      return "load_fail";
    case ACTION_NAME::sdk_success:
      return "sdk_success";
    case ACTION_NAME::load_success:
      return "load_success";
    case ACTION_NAME::show:
      return "show";
    case ACTION_NAME::show_fail:
      return "show_fail";
    case ACTION_NAME::show_success:
      return "show_success";
    case ACTION_NAME::show_end:
      return "show_end";
    case ACTION_NAME::click:
      return "click";
  }
  // Reached only by a value outside the enum. With no default case in the switch, a compiler can
  // still warn when a new action has no name.
  return "opportunity";
}

std::vector<TrackingParameter> TrackingScript_AdTrack::Parameters() const {
  std::vector<TrackingParameter> out;
  // An empty string counts as not set and leaves its parameter out altogether.
  const auto text = [&out](std::string_view name, const std::string& v) {
    if (!v.empty()) out.push_back({std::string(name), v});
  };
  // Zero and negative amounts are left out, so a value of 0 cannot be told from one that was never
  // set.
  const auto number = [&out](std::string_view name, double v) {
    if (v > 0) out.push_back({std::string(name), v});
  };
  out.push_back({"action_name", std::string(ActionName(action_name))});
  out.push_back({"ad_format", std::string(EAdFormatExtension::ToTrackingString(ad_format))});
  // Applovin is the default and goes unsaid: a report without ad_platform means Applovin.
  if (ad_platform != EAdPlatform::Applovin) {
    out.push_back({"ad_platform", std::string(PlatformName(ad_platform))});
  }
  text("ad_unit_id", ad_unit_id);
  text("ad_network", ad_network);
  text("placement", placement);
  text("opportunity_id", opportunity_id);
  text("network_error_info", network_error_info);
  text("mediation_error_info", mediation_error_info);
  // Read when the list is built, not when the step happened, and sent as text rather than as a
  // number.
  out.push_back({"status_internet", std::string(Online(world()) ? "1" : "0")});
  number("value", value);
  number("bid_price", bid_price);
  text("waterfall_name", waterfall_name);
  // Added entries come last and unfiltered: an empty one is still sent, and a key that equals a
  // name above appears twice.
  for (const auto& [key, entry] : additional_info) out.push_back({key, entry});
  return out;
}

// Overwrites all five fields together; an empty argument clears what was there, and Parameters
// then omits it.
TrackingScript_AdTrack& TrackingScript_AdTrack::AddAdInfo(EAdFormat format, std::string adUnitId,
                                                          std::string adPlacement,
                                                          EAdPlatform platform,
                                                          std::string network) {
  ad_format = format;
  ad_unit_id = std::move(adUnitId);
  placement = std::move(adPlacement);
  ad_platform = platform;
  ad_network = std::move(network);
  return *this;
}

TrackingScript_AdTrack& TrackingScript_AdTrack::AddAdditionalInfo(const std::string& key,
                                                                  std::string entry) {
  const auto it = std::find_if(additional_info.begin(), additional_info.end(),
                               [&key](const auto& e) { return e.first == key; });
  if (it == additional_info.end()) {
    additional_info.emplace_back(key, std::move(entry));
    return *this;
  }
  Debugger::LogError(world(), "Additional info already contains key: " + key);
  // The key keeps its first position in the list; only its value changes.
  it->second = std::move(entry);
  return *this;
}

TrackingScript_AdTrack& TrackingScript_AdTrack::AddBidPrice(double bidPrice) {
  bid_price = bidPrice;
  return *this;
}

TrackingScript_AdTrack& TrackingScript_AdTrack::AddWaterfallName(std::string name) {
  waterfall_name = std::move(name);
  return *this;
}

}  // namespace quarlo
