/*
 * Registers the test scheduler by name, with eng::Component as its base.
 */
#include "tests/game/doubles/switch_on_schedule.h"

#include "engine/core/game_object.h"

SF_REGISTER(game::test::SwitchOnSchedule, "Game.Test.SwitchOnSchedule", SF_BASES(eng::Component));
