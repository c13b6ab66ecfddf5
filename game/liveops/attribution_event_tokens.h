#pragma once
// The attribution dashboard's event tokens of the game's own events: the session milestones, the
// interstitial and rewarded view counts and the play-time event. They come with the game's data
// ("AttributionEventTokens" in data/assets/liveops) and are never written to a log: an error
// about one names its field and place, never its value.
#include <array>
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace eng {
class World;
}

namespace game {

class AttributionEventTokens : public eng::Asset {
  SF_TYPE(AttributionEventTokens)

 public:
  static constexpr const char* kAssetName = "AttributionEventTokens";
  // The day's session counts that send an event, in the order the tokens are listed.
  static constexpr std::array<int, 9> kSessionMilestones{3, 5, 6, 7, 8, 9, 10, 15, 20};
  // The views (counted from 1) that send an event.
  static constexpr std::array<int, 8> kInterstitialViews{5, 10, 15, 20, 25, 30, 35, 40};
  static constexpr std::array<int, 8> kRewardedViews{1, 2, 3, 4, 5, 10, 15, 20};

  // The asset of world's data, or nullptr with an error in the log.
  static const AttributionEventTokens* Find(const eng::World& world);

  AttributionEventTokens() = default;

  template <class V>
  void Fields(V& v) {
    v("sessionTokens", sessionTokens);
    v("interstitialViewTokens", interstitialViewTokens);
    v("rewardedViewTokens", rewardedViewTokens);
    v("engagementToken", engagementToken);
  }

  // A list of the wrong length, or a token that is not six lower-case letters and digits, is a
  // DataError naming the asset and the field.
  void OnLoaded(const eng::LoadContext& ctx) override;

  // The token of the milestone or view, or nullptr when that count sends nothing.
  const std::string* SessionToken(int todaySession) const;
  const std::string* InterstitialViewToken(int view) const;
  const std::string* RewardedViewToken(int view) const;

  std::vector<std::string> sessionTokens;
  std::vector<std::string> interstitialViewTokens;
  std::vector<std::string> rewardedViewTokens;
  std::string engagementToken;
};

}  // namespace game
