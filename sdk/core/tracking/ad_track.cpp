/*
 * Follows one ad opportunity per format in each world and sends its steps as tracking events.
 * StartOpportunity stores a fresh id with status Loading; the success and show-fail events read
 * that id back, so the events of one opportunity share it. Without a started opportunity for the
 * format, those two send nothing.
 */
#include "sdk/core/tracking/ad_track.h"

#include <cstdint>
#include <random>

#include "engine/core/world.h"
#include "sdk/core/tracking/tracking_script_ad_track.h"

namespace quarlo {
namespace {

struct AdTrackState {
  explicit AdTrackState(eng::World&) : ids(std::random_device{}()) {}
  std::map<EAdFormat, OptData> opportunities;
  // Ids must differ between runs and phones, so they do not come from the game's seeded draws.
  std::mt19937_64 ids;
};

AdTrackState& State(eng::World& world) { return world.Service<AdTrackState>(); }

void Send(EAdFormat format, TrackingScript_AdTrack::ACTION_NAME action,
          TrackingScript_AdTrack&& e) {
  e.ad_format = format;
  e.action_name = action;
  e.Track();
}

}  // namespace

std::map<EAdFormat, OptData>& AdTrack::OptMap(eng::World& world) {
  return State(world).opportunities;
}

// Builds a random UUID from two 64-bit draws: 32 hex digits and 4 dashes make the 36 characters
// reserved.
std::string AdTrack::NewGuid(eng::World& world) {
  std::mt19937_64& draw = State(world).ids;
  std::uint64_t high = draw();
  std::uint64_t low = draw();
  // These masks fix the 13th digit at 4 and limit the 17th to 8, 9, a or b.
  high = (high & ~0xF000ull) | 0x4000ull;                       // version 4
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 32; ++i) {
    const std::uint64_t word = i < 16 ? high : low;
    // Digits come from the top bits down: i = 0 shifts by 60, i = 15 by 0, and i = 16 starts at 60
    // again in the low word.
    const int shift = 60 - 4 * (i % 16);
    text.push_back(kHex[(word >> shift) & 0xF]);
    if (i == 7 || i == 11 || i == 15 || i == 19) text.push_back('-');
  }
  return text;
}

void AdTrack::StartOpportunity(eng::World& world, EAdFormat format) {
  const std::string id = NewGuid(world);
  // Replaces the format's earlier opportunity, so later events carry the new id.
  OptMap(world)[format] = OptData{id, EOptStatus::Loading};
  TrackingScript_AdTrack e(world);
  e.opportunity_id = id;
  Send(format, TrackingScript_AdTrack::ACTION_NAME::opportunity, std::move(e));
}

void AdTrack::TrackAdShowFailNotReadyEvent(eng::World& world, std::string_view position,
                                           EAdFormat format) {
  std::map<EAdFormat, OptData>& opportunities = OptMap(world);
  const auto it = opportunities.find(format);
  if (it == opportunities.end()) return;
  TrackingScript_AdTrack e(world);
  e.opportunity_id = it->second.ID;
  e.placement = std::string(position);
  e.network_error_info = "not_ready";
  e.mediation_error_info = "not_ready";
  Send(format, TrackingScript_AdTrack::ACTION_NAME::show_fail, std::move(e));
}

void AdTrack::OpportunitySuccess(eng::World& world, EAdFormat format) {
  std::map<EAdFormat, OptData>& opportunities = OptMap(world);
  const auto it = opportunities.find(format);
  // A repeated success is dropped, so sdk_success goes out once per opportunity; the next
  // StartOpportunity sets Loading and allows it again.
  if (it == opportunities.end() || it->second.Status == EOptStatus::LoadSuccess) return;
  it->second.Status = EOptStatus::LoadSuccess;
  TrackingScript_AdTrack e(world);
  e.opportunity_id = it->second.ID;
  Send(format, TrackingScript_AdTrack::ACTION_NAME::sdk_success, std::move(e));
}

}  // namespace quarlo
