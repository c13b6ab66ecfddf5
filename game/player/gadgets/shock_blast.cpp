/*
 * Registers a gadget whose firing comes entirely from ShotGadgetState, with ShotRotation left at
 * identity.
 */
#include "game/player/gadgets/shock_blast.h"

SF_REGISTER(game::ShockBlast, "Game.ShockBlast", SF_BASES(game::ShotGadgetState));
