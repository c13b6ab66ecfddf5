/*
 * Registers both hand values with the enum registry by name.
 */
#include "game/player/web/hand_side.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(game::HandSide, "Game.HandSide", Left, Right);
