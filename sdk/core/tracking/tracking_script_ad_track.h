#pragma once
// The "ad_track" analytics event: one step of an ad opportunity. Its parameters are built in a
// fixed order each time they are read, and only the fields that hold something are sent; whether
// the phone is online is always sent, as "status_internet".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/core/ads/e_ad_format.h"
#include "sdk/core/tracking/tracking_script_base.h"

namespace quarlo {

enum class EAdPlatform { Applovin = 0, Admob = 1 };

class TrackingScript_AdTrack : public TrackingScriptBase {
 public:
  static constexpr std::string_view EVENT_NAME = "ad_track";

  enum class ACTION_NAME {
    opportunity = 0,
    request = 1,
    load_fail = 2,
    sdk_success = 3,
    load_success = 4,
    show = 5,
    show_fail = 6,
    show_success = 7,
    show_end = 8,
    click = 9,
  };
  static std::string_view ActionName(ACTION_NAME action);

  explicit TrackingScript_AdTrack(eng::World& world) : TrackingScriptBase(world) {}

  std::string EventName() const override { return std::string(EVENT_NAME); }
  std::vector<TrackingParameter> Parameters() const override;

  TrackingScript_AdTrack& AddAdInfo(EAdFormat format, std::string adUnitId, std::string placement,
                                    EAdPlatform platform, std::string network);
  // A key given twice keeps the second value, with an error line.
  TrackingScript_AdTrack& AddAdditionalInfo(const std::string& key, std::string value);
  TrackingScript_AdTrack& AddBidPrice(double bidPrice);
  TrackingScript_AdTrack& AddWaterfallName(std::string name);

  ACTION_NAME action_name = ACTION_NAME::opportunity;
  EAdFormat ad_format = EAdFormat::Interstitial;
  EAdPlatform ad_platform = EAdPlatform::Applovin;
  std::string ad_unit_id;
  std::string ad_network;
  std::string placement;
  std::string opportunity_id;
  std::string network_error_info;
  std::string mediation_error_info;
  double value = 0;
  double bid_price = 0;
  std::string waterfall_name;
  std::vector<std::pair<std::string, std::string>> additional_info;  // in the order added
};

}  // namespace quarlo
