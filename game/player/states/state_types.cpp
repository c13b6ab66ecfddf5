/*
 * Registers the hit reaction, grab victim and zip entry states by name, each with PlayerStateBase
 * as its base, for the type system.
 */
#include "game/player/states/grab_victim_state.h"
#include "game/player/states/hit_reaction_state.h"
#include "game/player/states/locomotion.h"
#include "game/player/states/zip_entry_state.h"

SF_REGISTER(game::HitReactionState, "Game.HitReactionState", SF_BASES(game::PlayerStateBase));
SF_REGISTER(game::GrabVictimState, "Game.GrabVictimState", SF_BASES(game::PlayerStateBase));
SF_REGISTER(game::ZipEntryState, "Game.ZipEntryState", SF_BASES(game::PlayerStateBase));
