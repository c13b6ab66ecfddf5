/*
 * Switches the object it sits on active or inactive, with both actions registered as operations
 * under the names Show and Hide.
 */
#include "game/ui/settings/panel_switch.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"

namespace game {

void PanelSwitch::Show() { gameObject().SetActive(true); }

void PanelSwitch::Hide() { gameObject().SetActive(false); }

}  // namespace game

SF_REGISTER(game::PanelSwitch, "Game.PanelSwitch", SF_BASES(eng::Component));
SF_OPERATIONS(game::PanelSwitch, eng::Component, eng::op("Show", &game::PanelSwitch::Show),
              eng::op("Hide", &game::PanelSwitch::Hide))
