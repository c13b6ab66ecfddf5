#pragma once
// The older shape of the "ad_track" event: the action, format and platform always, then each
// text field that holds something, in a fixed order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/ads/e_ad_format.h"
#include "sdk/core/tracking/i_tracking_script.h"

namespace quarlo::advertisement::max {

class EventTracking_AdsTrack final : public ITrackingScript {
 public:
  enum class Event_Name { ad_track = 0 };
  enum class ACTION_NAME {
    request = 0,
    load = 1,
    load_fail = 2,
    show = 3,
    show_fail = 4,
    click = 5
  };
  enum class Ad_Format { inter = 0, reward_ads = 1, banner = 2, open_ads = 3 };
  enum class Ad_Platform { ironSource = 0, admob = 1, AppLovin = 2 };

  static std::string_view Name(ACTION_NAME action);
  static std::string_view Name(Ad_Format format);
  static std::string_view Name(Ad_Platform platform);

  std::string EventName() const override { return "ad_track"; }
  std::vector<TrackingParameter> Parameters() const override;

  Event_Name eventName = Event_Name::ad_track;
  ACTION_NAME action_name = ACTION_NAME::request;
  Ad_Format ad_format = Ad_Format::inter;
  Ad_Platform ad_platform = Ad_Platform::ironSource;
  std::optional<std::string> ad_source;
  std::optional<std::string> placement;
  std::optional<std::string> status_internet;
  std::optional<std::string> ad_unit_name;
  std::optional<std::string> mediation_error_info;
  std::optional<std::string> network_error_info;
  std::optional<std::string> request_attempts;
};

class AdTrackConverter {
 public:
  // Interstitial, rewarded video and banner; any other format is an ArgumentError on "format".
  static EventTracking_AdsTrack::Ad_Format ToAdFormat(EAdFormat format);
};

}  // namespace quarlo::advertisement::max
