#pragma once
// The analytics record of an attribution callback: where the player came from and the
// service's device id. Nothing in the game sends it yet.
#include <string>
#include <vector>

#include "sdk/core/tracking/tracking_script_base.h"

namespace quarlo::adjust {

class AdjustCallbackTracking final : public TrackingScriptBase {
 public:
  using TrackingScriptBase::TrackingScriptBase;

  std::string EventName() const override { return "adjust_callback_track"; }
  std::vector<TrackingParameter> Parameters() const override;

  static void TrackEventAdjustCallback(eng::World& world, std::string traffic_source_name,
                                       std::string adid, std::string trafic_source_medium,
                                       std::string ad_group);

  std::string traffic_source_name;
  std::string adid;
  std::string trafic_source_medium;
  std::string ad_group;
};

}  // namespace quarlo::adjust
