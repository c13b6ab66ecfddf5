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
  explicit AdStaticState(eng::World& owner) : world(owner) {}
  eng::World& world;  // whose game time the not-ready throttle counts
  AdStatic::State state;
};

AdStaticState& CurrentState() { return eng::World::Current().Service<AdStaticState>(); }

}  // namespace

AdStatic::State& AdStatic::Current() { return CurrentState().state; }

void AdStatic::SetCurrentAdPosition(std::string_view position, EAdFormat format) {
  State& s = Current();
  s.CurrentAdPosition = std::string(position);
  s.CurrentAdFormat = format;
}

std::string AdStatic::GetAdsPosition() {
  const State& s = Current();
  const bool fullScreen =
      s.CurrentAdFormat == EAdFormat::Interstitial || s.CurrentAdFormat == EAdFormat::RewardedVideo;
  return fullScreen ? s.CurrentAdPosition : std::string();
}

void AdStatic::SetAdProvider(EAdProvider provider) {
  Current().CurrentAdProvider = provider;
  try {
    AdProviderPropertyTracking::TrackAdProvider(provider);
  } catch (const std::exception& e) {
    Debugger::LogWarning(std::string("Failed to track ad provider: ") + e.what());
  }
}

void AdStatic::RaiseAdShowFailNotReady(std::string_view position, EAdFormat format) {
  AdStaticState& owner = CurrentState();
  State& s = owner.state;
  const float now = eng::Time::time(owner.world);
  if (now - s._lastTimeRaiseAdShowFailNotReady < kNotReadyReportInterval) return;
  s._lastTimeRaiseAdShowFailNotReady = now;
  AdTrack::TrackAdShowFailNotReadyEvent(position, format);
  AdTrack::StartOpportunity(format);
}

}  // namespace quarlo
