#include "tests/game/foundation/foundation_fixture.h"

SF_REGISTER(game::test::TestPlayer, "Game.Test.TestPlayer", SF_BASES(eng::Component));
