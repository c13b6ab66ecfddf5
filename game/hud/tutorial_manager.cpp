#include "game/hud/tutorial_manager.h"

SF_REGISTER(game::TutorialManager, "Game.TutorialManager", SF_BASES(eng::Component));
