/*
 * Registers the holder of a body's current gun as "Game.NormalMobSkin".
 */
#include "game/enemies/armed/normal_mob_skin.h"

SF_REGISTER(game::NormalMobSkin, "Game.NormalMobSkin", SF_BASES(eng::Component));
