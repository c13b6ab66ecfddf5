#pragma once
// A rewarded video for a panel: through the ad controller when the game has one; without one no
// video can play, and the request ends without a reward.
#include <functional>
#include <string>

namespace game {

void ShowRewardedVideo(const std::string& placement, std::function<void()> onEarned,
                       std::function<void()> onNotEarned = {});

}  // namespace game
