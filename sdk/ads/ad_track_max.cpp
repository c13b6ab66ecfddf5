/*
 * Builds one tracking record for each funnel step of an ad and sends it with Track(). The senders
 * start from CreateNew and add what is known at their step: the opportunity id, the ad's details
 * or the error. Nothing is kept here between calls; the opportunity ids are read from the map that
 * AdTrack holds for the world.
 */
#include "sdk/ads/ad_track_max.h"

#include "sdk/core/ads/ad_static.h"

namespace quarlo::advertisement::max {
namespace {

// Uses find, so that a lookup never adds an entry to the shared map. A format without an entry
// leaves opportunity_id as it was.
void AddOpportunity(TrackingScript_AdTrack& e) {
  const std::map<EAdFormat, OptData>& opportunities = AdTrack::OptMap(e.world());
  const auto it = opportunities.find(e.ad_format);
  if (it != opportunities.end()) e.opportunity_id = it->second.ID;
}

// A null error leaves both error fields untouched, and the caller still sends the record.
void AddError(TrackingScript_AdTrack& e, const ErrorInfo* error) {
  if (!error) return;
  e.network_error_info = error->message;
  e.mediation_error_info = error->mediatedNetworkErrorMessage;
}

// Shared by the show and show_success steps, which differ only in the action. The placement is
// read at each call, so it is the game's position at that step.
void SendShow(eng::World& world, EAdFormat format, AdTrackMax::Action action, const AdInfo* ad) {
  TrackingScript_AdTrack e = AdTrackMax::CreateNew(world, format, action);
  AddOpportunity(e);
  e.placement = AdStatic::GetAdsPosition(world);
  AdTrackMax::AddAdInfo(e, ad);
  e.Track();
}

}  // namespace

// Sets the fields common to the senders here; nothing goes out until the caller runs Track().
TrackingScript_AdTrack AdTrackMax::CreateNew(eng::World& world, EAdFormat format, Action action) {
  TrackingScript_AdTrack e(world);
  e.ad_format = format;
  e.action_name = action;
  e.ad_platform = EAdPlatform::Applovin;
  return e;
}

// The value is the revenue of one impression, not the per-thousand Ecpm that AdUnit keeps. A null
// ad leaves these four fields as they were.
void AdTrackMax::AddAdInfo(TrackingScript_AdTrack& e, const AdInfo* ad) {
  if (!ad) return;
  e.ad_unit_id = ad->adUnitIdentifier;
  e.ad_network = ad->networkName;
  e.value = ad->revenue;
  e.waterfall_name = ad->waterfallName;
}

void AdTrackMax::TrackAdRequestEvent(eng::World& world, EAdFormat format,
                                     const std::string& adUnitId) {
  TrackingScript_AdTrack e = CreateNew(world, format, Action::request);
  AddOpportunity(e);
  // No ad exists yet at the request, so the unit id comes from the caller instead of from
  // AddAdInfo.
  e.ad_unit_id = adUnitId;
  e.Track();
}

void AdTrackMax::TrackAdLoadSuccessEvent(eng::World& world, EAdFormat format, const AdInfo* ad,
                                         double bidPrice) {
  TrackingScript_AdTrack e = CreateNew(world, format, Action::load_success);
  AddOpportunity(e);
  AddAdInfo(e, ad);
  // The bid price is the caller's own number, separate from the ad's revenue; AdUnit passes its
  // BidPrice, which is 0 until set.
  e.AddBidPrice(bidPrice);
  e.Track();
}

void AdTrackMax::TrackAdLoadFailEvent(eng::World& world, EAdFormat format,
                                      const std::string& adUnitId, const ErrorInfo* error) {
  TrackingScript_AdTrack e = CreateNew(world, format, Action::load_fail);
  AddOpportunity(e);
  e.ad_unit_id = adUnitId;
  AddError(e, error);
  e.Track();
}

void AdTrackMax::TrackAdShowEvent(eng::World& world, EAdFormat format, const AdInfo* ad) {
  SendShow(world, format, Action::show, ad);
}

void AdTrackMax::TrackShowSuccessEvent(eng::World& world, EAdFormat format, const AdInfo* ad) {
  SendShow(world, format, Action::show_success, ad);
}

void AdTrackMax::TrackAdShowFailEvent(eng::World& world, EAdFormat format, const ErrorInfo* error) {
  TrackingScript_AdTrack e = CreateNew(world, format, Action::show_fail);
  AddOpportunity(e);
  AddError(e, error);
  e.Track();
}

// The end and click records carry the ad's details but no opportunity id, unlike the request, load
// and show steps.
void AdTrackMax::TrackAdShowEndEvent(eng::World& world, EAdFormat format, const AdInfo* ad) {
  TrackingScript_AdTrack e = CreateNew(world, format, Action::show_end);
  AddAdInfo(e, ad);
  e.Track();
}

void AdTrackMax::TrackAdClickEvent(eng::World& world, EAdFormat format, const AdInfo* ad) {
  TrackingScript_AdTrack e = CreateNew(world, format, Action::click);
  AddAdInfo(e, ad);
  e.Track();
}

}  // namespace quarlo::advertisement::max
