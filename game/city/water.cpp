/*
 * Registers the field-less marker component for water volumes as "Game.Water".
 */
#include "game/city/water.h"

SF_REGISTER(game::Water, "Game.Water", SF_BASES(eng::Component));
