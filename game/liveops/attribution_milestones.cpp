/*
 * Decides when the game's own attribution events go out and sends them to the platform's
 * attribution service. Session milestones are tested once, in Start, against the day and session
 * counter; view events are tested at each counted view against stored totals. Both paths ask
 * AttributionEventTokens for a token and send nothing when it has none for that count. The stored
 * flags and counts live in the prefs, so they carry over between runs.
 */
#include "game/liveops/attribution_milestones.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/attribution_event_tokens.h"
#include "game/liveops/days_and_sessions_counter.h"
#include "platform/services/attribution_backend.h"
#include "sdk/core/runner/local_services.h"

SF_REGISTER(game::TrackingEvent, "Game.TrackingEvent", SF_BASES(eng::Component));

namespace game {
namespace {

// A stored count below zero is no count; one at the top stays there.
int TakeCount(eng::World& world, const char* key) {
  // The value returned is the count before this view, so callers add one to get the view's number.
  int count = eng::Prefs::GetInt(world, key, 0);
  if (count < 0) count = 0;
  eng::Prefs::SetInt(world, key, count == std::numeric_limits<int>::max() ? count : count + 1);
  eng::Log::Info(std::to_string(count));
  return count;
}

}  // namespace

void TrackAttributionEvent(eng::World& world, std::string_view token,
                           std::vector<std::pair<std::string, std::string>> partnerParameters) {
  platform::AttributionEvent event;
  event.token = std::string(token);
  event.partnerParameters = std::move(partnerParameters);
  quarlo::LocalServices(world).attribution().TrackEvent(event);
  eng::Log::Info("Event_Adjust");
}

std::string TrackingEvent::SentFlagKey(int sessions) {
  return std::to_string(sessions) + "SessionSended";
}

void TrackingEvent::Awake() { eng::InstanceSlotOf<TrackingEvent>(world()).KeepFirst(*this); }

void TrackingEvent::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void TrackingEvent::Start() {
  // A copy that did not keep the instance slot must not send the milestones again.
  if (instance(world()) == this) SendSessionMilestones();
}

void TrackingEvent::SendSessionMilestones() {
  const DaysAndSessionsCounter* counter = DaysAndSessionsCounter::instance(world());
  // Days count from 1, so day 7 still qualifies and day 8 does not.
  if (!counter || counter->days > kLastPlayDay) return;
  const AttributionEventTokens* tokens = AttributionEventTokens::Find(world());
  if (!tokens) return;
  for (int milestone : AttributionEventTokens::kSessionMilestones) {
    const std::string flag = SentFlagKey(milestone);
    // The flag is not tied to a date: once the third session of some day has been handled, a third
    // session on a later day is skipped.
    if (eng::Prefs::GetInt(world(), flag, 0) != 0 || counter->todaySession != milestone) continue;
    if (const std::string* token = tokens->SessionToken(milestone)) AdjustTracking(*token);
    // Saved at once, so that a game closed right afterwards does not send the milestone again at a
    // later start.
    eng::Prefs::SetInt(world(), flag, 1);
    eng::Prefs::Save(world());
  }
}

void TrackingEvent::CountFullAds() { CountView(ViewKind::Interstitial); }

void TrackingEvent::CountRewardAds() { CountView(ViewKind::Rewarded); }

void TrackingEvent::CountView(ViewKind kind) {
  const bool interstitial = kind == ViewKind::Interstitial;
  const int count = TakeCount(world(), interstitial ? kInterstitialCountKey : kRewardedCountKey);
  // count is the total before this view, so 4 means the fifth view and 0 the first.
  if (interstitial && count == 4) eng::Log::Info("The fifth interstitial view is counted");
  if (!interstitial && count == 0) eng::Log::Info("The first rewarded view is counted");
  // At the top of the range, count + 1 below would overflow.
  if (count == std::numeric_limits<int>::max()) return;
  const AttributionEventTokens* tokens = AttributionEventTokens::Find(world());
  if (!tokens) return;
  // A stored 4 makes this interstitial view 5, the first entry of kInterstitialViews, so the first
  // token is sent.
  const std::string* token = interstitial ? tokens->InterstitialViewToken(count + 1)
                                          : tokens->RewardedViewToken(count + 1);
  if (token) AdjustTracking(*token);
}

}  // namespace game
