/*
 * Registers the rope on top of WebLine; its own behaviour is inline.
 */
#include "game/player/web/zipping_rope.h"

SF_REGISTER(game::ZippingRope, "Game.ZippingRope", SF_BASES(game::WebLine));
