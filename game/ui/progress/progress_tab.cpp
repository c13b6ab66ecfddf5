/*
 * Registers the tab type by name, with HeroPropTab as its base.
 */
#include "game/ui/progress/progress_tab.h"

SF_REGISTER(game::ProgressTab, "Game.ProgressTab", SF_BASES(game::HeroPropTab));
