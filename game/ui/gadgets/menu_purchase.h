#pragma once
// What follows a purchase in the hero menu's detail boxes: a rating prompt is asked for when the
// menu closes, the buy tutorial counts as done, and the unlock is reported.
#include <string>

namespace eng {
class World;
}

namespace game {

inline constexpr const char* kBuyTutorialKey = "BuySkillMenuTut";

void AfterMenuPurchase(eng::World& world, const std::string& itemName);

}  // namespace game
