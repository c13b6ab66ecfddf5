/*
 * Keeps each world's ad state and applies the rules for reading and reporting it. Show requests
 * record their placement and format, which GetAdsPosition later reads back. Every method reaches
 * the same AdStatic::State through Current, so a change made by one is seen by the others in that
 * world.
 */
#include "sdk/core/ads/ad_static.h"

#include <exception>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "sdk/core/logging/debugger.h"
#include "sdk/core/tracking/ad_provider_property_tracking.h"
#include "sdk/core/tracking/ad_track.h"

namespace quarlo {
namespace {

struct AdStaticState {
  explicit AdStaticState(eng::World&) {}
  AdStatic::State state;
};

}  // namespace

AdStatic::State& AdStatic::Current(eng::World& world) {
  return world.Service<AdStaticState>().state;
}

void AdStatic::SetCurrentAdPosition(eng::World& world, std::string_view position,
                                    EAdFormat format) {
  State& s = Current(world);
  s.CurrentAdPosition = std::string(position);
  s.CurrentAdFormat = format;
}

std::string AdStatic::GetAdsPosition(eng::World& world) {
  const State& s = Current(world);
  // Banner and app-open requests yield an empty string even though their placement was stored.
  const bool fullScreen =
      s.CurrentAdFormat == EAdFormat::Interstitial || s.CurrentAdFormat == EAdFormat::RewardedVideo;
  return fullScreen ? s.CurrentAdPosition : std::string();
}

void AdStatic::SetAdProvider(eng::World& world, EAdProvider provider) {
  Current(world).CurrentAdProvider = provider;
  // The provider is already stored, so a std::exception from tracking costs only a warning.
  try {
    AdProviderPropertyTracking::TrackAdProvider(world, provider);
  } catch (const std::exception& e) {
    Debugger::LogWarning(world, std::string("Failed to track ad provider: ") + e.what());
  }
}

void AdStatic::RaiseAdShowFailNotReady(eng::World& world, std::string_view position,
                                       EAdFormat format) {
  State& s = Current(world);
  const float now = eng::Time::time(world);
  // One timestamp serves all formats and placements. Starting from 0, a call at 4 s is dropped, 6
  // s is sent, 10 s is dropped and 11 s is sent.
  if (now - s._lastTimeRaiseAdShowFailNotReady < kNotReadyReportInterval) return;
  s._lastTimeRaiseAdShowFailNotReady = now;
  AdTrack::TrackAdShowFailNotReadyEvent(world, position, format);
  AdTrack::StartOpportunity(world, format);
}

}  // namespace quarlo
