/*
 * Looks up the hero's component types by name in the type registry and checks that each is known
 * and derives from the expected base, so a renamed or dropped registration shows up here.
 */
#include <gtest/gtest.h>

#include "engine/data/type_registry.h"

namespace game::test {
namespace {

// Templates name the hero's parts by these names; a lost registration would fail every load.
TEST(HeroTypes, AreListedUnderTheirFullNamesWithTheirBases) {
  struct Case {
    const char* name;
    const char* base;
  };
  const Case cases[] = {
      {"Game.StateMachineController", "Eng.Component"},
      {"Game.StatesRef", "Eng.Component"},
      {"Game.PlayerStateBase", "Eng.Component"},
      {"Game.Locomotion", "Game.PlayerStateBase"},
      {"Game.HitReactionState", "Game.PlayerStateBase"},
      {"Game.ZipEntryState", "Game.PlayerStateBase"},
      {"Game.GrabVictimState", "Game.PlayerStateBase"},
      {"Game.Health", "Eng.Component"},
      {"Game.Damageble", "Eng.Component"},
      {"Game.PlayerManager", "Game.Damageble"},
      {"Game.PlayerData", "Eng.Component"},
      {"Game.PlayerModel", "Eng.Component"},
      {"Game.KeepRotation", "Eng.Component"},
      {"Game.InputManager", "Eng.Component"},
      {"Game.CameraController", "Eng.Component"},
  };
  for (const Case& c : cases) {
    // Adds the type's name to a failure message, since the rows share the same checks.
    SCOPED_TRACE(c.name);
    const eng::TypeInfo* type = eng::TypeRegistry::Find(c.name);
    // Must be an assertion, because the next line dereferences the result. It ends the test, so
    // later rows go unchecked after a missing type.
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(eng::TypeRegistry::IsA(*type, c.base));
  }
}

}  // namespace
}  // namespace game::test
