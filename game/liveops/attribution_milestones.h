#pragma once
// The game's own attribution events: a session milestone when the player starts the game exactly
// 3, 5, 6, 7, 8, 9, 10, 15 or 20 times on one day within the first seven play days (each once in
// the player's life), and counters of interstitial and rewarded views that send an event at
// given counts. It sits on the persistent live-ops object after the day and session counter, so
// the counter has counted this start when the milestones are tested at its first frame.
//
// The first one to wake keeps the post; a later copy (the loading scene loaded again) leaves it
// and tests nothing, as the counter does not count that load either.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/data/register_type.h"

namespace game {

// Sends one attribution event by token, with its partner parameters, and writes "Event_Adjust"
// to the log (never the token).
void TrackAttributionEvent(eng::World& world, std::string_view token,
                           std::vector<std::pair<std::string, std::string>> partnerParameters = {});

class TrackingEvent : public eng::Component {
  SF_TYPE(TrackingEvent)

  static constexpr int kLastPlayDay = 7;
  static constexpr const char* kInterstitialCountKey = "force_ads_";
  static constexpr const char* kRewardedCountKey = "reward_ads_";

  static TrackingEvent* instance(const eng::World& world) {
    return eng::CurrentInstance<TrackingEvent>(world);
  }
  // "3SessionSended" for 3.
  static std::string SentFlagKey(int sessions);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // One interstitial or rewarded view, for the ad flow to call. The counts reach disk with the
  // store's next save.
  void CountFullAds();
  void CountRewardAds();

  void AdjustTracking(std::string_view token) { TrackAttributionEvent(world(), token); }

 private:
  enum class ViewKind { Interstitial, Rewarded };

  void SendSessionMilestones();
  // Stores the count one up and sends the event of the view it makes.
  void CountView(ViewKind kind);
};

}  // namespace game
