/*
 * Registers one asset type and two components under their string names, each with the engine base
 * it derives from.
 */
#include "game/foundation/assets/level_exp_config.h"
#include "game/foundation/assets/skitter_skin.h"
#include "game/foundation/assets/wing_gear_gadget.h"

SF_REGISTER(game::LevelExpConfig, "Game.LevelExpConfig", SF_BASES(eng::Asset));
SF_REGISTER(game::SkitterSkin, "Game.SkitterSkin", SF_BASES(eng::Component));
SF_REGISTER(game::WingGearGadget, "Game.WingGearGadget", SF_BASES(eng::Component));
