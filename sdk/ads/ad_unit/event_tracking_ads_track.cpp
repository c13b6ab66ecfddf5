/*
 * Turns the typed fields of an ad event into name and value pairs for tracking, and maps the
 * game's ad formats onto the event's own. Parameters builds a new list on each call, passing the
 * three enum fields through the Name overloads and copying the text fields that are present.
 * AdTrackConverter throws on a format it can't map, while the Name overloads fall back to a fixed
 * text.
 */
#include "sdk/ads/ad_unit/event_tracking_ads_track.h"

#include "sdk/core/argument_error.h"

namespace quarlo::advertisement::max {

using E = EventTracking_AdsTrack;

std::string_view E::Name(ACTION_NAME action) {
  switch (action) {
    case ACTION_NAME::request:
      return "request";
    case ACTION_NAME::load:
      return "load";
    case ACTION_NAME::load_fail:
      return "load_fail";
    case ACTION_NAME::show:
      return "show";
    case ACTION_NAME::show_fail:
      return "show_fail";
    case ACTION_NAME::click:
      return "click";
  }
  // A value outside the enumerators leaves the switch and reads as "request", which is also the
  // default of the action_name field.
  return "request";
}

std::string_view E::Name(Ad_Format format) {
  switch (format) {
    case Ad_Format::inter:
      return "inter";
    case Ad_Format::reward_ads:
      return "reward_ads";
    case Ad_Format::banner:
      return "banner";
    case Ad_Format::open_ads:
      return "open_ads";
  }
  return "inter";
}

std::string_view E::Name(Ad_Platform platform) {
  switch (platform) {
    case Ad_Platform::ironSource:
      return "ironSource";
    case Ad_Platform::admob:
      return "admob";
    case Ad_Platform::AppLovin:
      return "AppLovin";
  }
  return "ironSource";
}

std::vector<TrackingParameter> E::Parameters() const {
  std::vector<TrackingParameter> out{
      {"action_name", std::string(Name(action_name))},
      {"ad_format", std::string(Name(ad_format))},
      {"ad_platform", std::string(Name(ad_platform))},
  };
  // Presence decides, not length: a field set to "" is still sent. With placement "home" and
  // request_attempts "2" set, the list has five entries: the three enum names, then placement,
  // then request_attempts.
  const auto optional = [&out](const char* name, const std::optional<std::string>& value) {
    if (value) out.push_back({name, *value});
  };
  optional("ad_source", ad_source);
  optional("placement", placement);
  optional("status_internet", status_internet);
  optional("ad_unit_name", ad_unit_name);
  optional("mediation_error_info", mediation_error_info);
  optional("network_error_info", network_error_info);
  optional("request_attempts", request_attempts);
  return out;
}

E::Ad_Format AdTrackConverter::ToAdFormat(EAdFormat format) {
  switch (format) {
    case EAdFormat::Interstitial:
      return E::Ad_Format::inter;
    case EAdFormat::RewardedVideo:
      return E::Ad_Format::reward_ads;
    case EAdFormat::Banner:
      return E::Ad_Format::banner;
    default:
      break;
  }
  // EAdFormat::None ends here too, so a caller must pass one of the three mapped formats or handle
  // the throw.
  throw ArgumentError("Specified argument was out of the range of valid values.", "format");
}

}  // namespace quarlo::advertisement::max
