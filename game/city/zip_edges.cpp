/*
 * Registers the holder of a building's zip edges as "Game.ZipEdges".
 */
#include "game/city/zip_edges.h"

SF_REGISTER(game::ZipEdges, "Game.ZipEdges", SF_BASES(eng::Component));
