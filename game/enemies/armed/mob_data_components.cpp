/*
 * Registers two components that hold settings only, "Game.ShooterVfx" and "Game.AI_Data".
 */
#include "game/enemies/armed/mob_data_components.h"

SF_REGISTER(game::ShooterVfx, "Game.ShooterVfx", SF_BASES(eng::Component));
SF_REGISTER(game::AI_Data, "Game.AI_Data", SF_BASES(eng::Component));
