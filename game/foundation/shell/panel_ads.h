#pragma once
// The ads a panel asks for, through the world's ad controller when the game has one. Without one
// no ad can show: an interstitial's continuation runs at once (closing never waits on ads), and a
// rewarded request ends without a reward.
#include <functional>
#include <string>

namespace eng {
class World;
}

namespace game {

void ShowInterstitial(eng::World& world, const std::string& placement, std::function<void()> then);
void ShowRewardedVideo(eng::World& world, const std::string& placement,
                       std::function<void()> onEarned, std::function<void()> onNotEarned = {});

}  // namespace game
