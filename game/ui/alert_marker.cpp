/*
 * Switches the alert marker's object on or off through a named operation; with no marker set, the
 * call does nothing.
 */
#include "game/ui/alert_marker.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"

namespace game {

void UIManager::SetAlert(bool isOn) {
  if (eng::Transform* marker = alert.Get()) marker->gameObject().SetActive(isOn);
}

}  // namespace game

SF_REGISTER(game::UIManager, "Game.UIManager", SF_BASES(eng::Component));
SF_OPERATIONS(game::UIManager, eng::Component, eng::op("SetAlert", &game::UIManager::SetAlert))
