/*
 * Repaints the whole row on each call, so a lower count turns icons back; count 2 lights indexes 0
 * and 1.
 */
#include "game/ui/mission_hud/shipping_mission_ui.h"

namespace game {

void ShippingMissionUI::SetComplete(int count) {
  for (std::size_t i = 0; i < hotDawgUIList.size(); ++i) {
    HotDawgUI* icon = hotDawgUIList[i].Get();
    if (!icon) continue;
    if (static_cast<int>(i) < count) {
      icon->Active();
    } else {
      icon->DeActive();
    }
  }
}

}  // namespace game

SF_REGISTER(game::ShippingMissionUI, "Game.ShippingMissionUI", SF_BASES(eng::Component));
