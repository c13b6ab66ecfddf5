#pragma once
// The two questions the ad displays ask: does the player own no-ads, and is there a network.
namespace eng {
class World;
}

namespace game {

class Constants {
 public:
  // True exactly when the world's game scene registry exists and its save data holds the no-ads
  // flag.
  static bool NoAds(const eng::World& world);
  // True when the phone reports any network reachability.
  static bool CheckInternet(eng::World& world);
};

}  // namespace game
