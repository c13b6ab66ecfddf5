#pragma once
// The "ad_track" senders of the funnel steps of one ad unit: request, load, show, end and
// click. Each names the format's open opportunity when there is one, and the ad's details when
// the mediation service gave them.
#include <map>
#include <string>

#include "sdk/ads/ad_info.h"
#include "sdk/core/tracking/ad_track.h"
#include "sdk/core/tracking/tracking_script_ad_track.h"

namespace quarlo::advertisement::max {

class AdTrackMax {
 public:
  using Action = TrackingScript_AdTrack::ACTION_NAME;

  static std::map<EAdFormat, OptData>& OptMap(eng::World& world) { return AdTrack::OptMap(world); }
  static TrackingScript_AdTrack CreateNew(eng::World& world, EAdFormat format, Action action);

  static void TrackAdRequestEvent(eng::World& world, EAdFormat format, const std::string& adUnitId);
  static void TrackAdLoadSuccessEvent(eng::World& world, EAdFormat format, const AdInfo* ad,
                                      double bidPrice);
  static void TrackAdLoadFailEvent(eng::World& world, EAdFormat format, const std::string& adUnitId,
                                   const ErrorInfo* error);
  static void TrackAdShowEvent(eng::World& world, EAdFormat format, const AdInfo* ad);
  static void TrackShowSuccessEvent(eng::World& world, EAdFormat format, const AdInfo* ad);
  static void TrackAdShowFailEvent(eng::World& world, EAdFormat format, const ErrorInfo* error);
  static void TrackAdShowEndEvent(eng::World& world, EAdFormat format, const AdInfo* ad);
  static void TrackAdClickEvent(eng::World& world, EAdFormat format, const AdInfo* ad);

  static void AddAdInfo(TrackingScript_AdTrack& e, const AdInfo* ad);
};

}  // namespace quarlo::advertisement::max
