#pragma once
// The ads a panel asks for, through the ad controller when the game has one. Without one no ad
// can show: an interstitial's continuation runs at once (closing never waits on ads), and a
// rewarded request ends without a reward.
#include <functional>
#include <string>

namespace game {

void ShowInterstitial(const std::string& placement, std::function<void()> then);
void ShowRewardedVideo(const std::string& placement, std::function<void()> onEarned,
                       std::function<void()> onNotEarned = {});

}  // namespace game
