/*
 * Registers the three menu marker types with the engine and exposes the button's two operations by
 * name; both have empty bodies.
 */
#include "game/ui/menu/menu_markers.h"

#include "engine/core/named_ops.h"

SF_REGISTER(game::HeroUIManager, "Game.HeroUIManager", SF_BASES(eng::Component));
SF_REGISTER(game::NewIcon, "Game.NewIcon", SF_BASES(eng::Component));
SF_REGISTER(game::PropButton, "Game.PropButton", SF_BASES(eng::Component));
SF_OPERATIONS(game::PropButton, eng::Component,
              eng::op("OnSelected", &game::PropButton::OnSelected),
              eng::op("OnDeselected", &game::PropButton::OnDeselected))
