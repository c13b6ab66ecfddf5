/*
 * Pins down CooldownDivisor, which passes on a skin's bonus only when it is positive and finite
 * and otherwise gives 1, and SelectedCooldownDivisor, which gives 1 in an empty world.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/world.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/scene/live_player.h"

namespace game::test {
namespace {

TEST(CooldownDivisorTest, OnlyAPositiveFiniteBonusDividesTheCooldown) {
  struct Case {
    const char* name;
    float bonus;
    float divisor;
  };
  // A divisor of 0.5 turns a 4 second cooldown into 8. Zero, infinity and NaN must not reach that
  // division.
  const Case cases[] = {
      {"a bonus of 2", 2, 2},
      {"a bonus below 1 lengthens", 0.5f, 0.5f},
      {"zero", 0, 1},
      {"negative", -3, 1},
      {"infinite", std::numeric_limits<float>::infinity(), 1},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Skin skin;
    skin.cooldownBonus = c.bonus;
    EXPECT_FLOAT_EQ(CooldownDivisor(&skin), c.divisor);
  }
  EXPECT_FLOAT_EQ(CooldownDivisor(nullptr), 1);
}

TEST(CooldownDivisorTest, WithNoPlayerInTheSceneNothingIsCut) {
  const eng::World world;
  EXPECT_FLOAT_EQ(SelectedCooldownDivisor(world), 1);
}

}  // namespace
}  // namespace game::test
