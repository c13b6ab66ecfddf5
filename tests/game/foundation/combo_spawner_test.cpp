/*
 * Checks the numbers ComboSpawner puts on screen: their text, their pools and what they follow.
 * The fixture builds the scene, adds a spawner with its five styles and publishes it through the
 * scene references. The tests then call the Spawn methods directly and read the result back
 * through the returned handles or the world's FloatingNumbers service. A frame is stepped where
 * prewarming or following has to happen first.
 */
#include "game/foundation/numbers/combo_spawner.h"

#include <limits>
#include <string>

#include "engine/fx/floating_numbers/floating_number.h"
#include "engine/fx/floating_numbers/floating_numbers.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace game::test {
namespace {

using eng::FloatingNumberStyle;

class ComboSpawnerTest : public FoundationFixture {
 protected:
  // The base set-up comes first because it points the asset loader at the test data that Asset
  // reads. BuildScene must run before the last line, since it creates refs. Cash borrows the
  // health style's asset.
  void SetUp() override {
    FoundationFixture::SetUp();
    BuildScene();
    spawner = &CreateObject("ComboSpawner").AddComponent<ComboSpawner>();
    spawner->damage = &Asset<FloatingNumberStyle>("DamageStyle");
    spawner->health = &Asset<FloatingNumberStyle>("HealthStyle");
    spawner->cash = &Asset<FloatingNumberStyle>("HealthStyle");
    spawner->miss = &Asset<FloatingNumberStyle>("MissStyle");
    spawner->ko = &Asset<FloatingNumberStyle>("KoStyle");
    refs->comboSpawner = spawner;
  }
  eng::FloatingNumbers& numbers() { return world().Service<eng::FloatingNumbers>(); }

  ComboSpawner* spawner = nullptr;
};

TEST_F(ComboSpawnerTest, TheFirstFramePrewarmsOnlyDamageAndKnockOutPools) {
  Step();
  EXPECT_EQ(numbers().poolSize(*spawner->damage), 5);
  EXPECT_EQ(numbers().poolSize(*spawner->ko), 3);
  EXPECT_EQ(numbers().poolSize(*spawner->health), 0);
  EXPECT_EQ(numbers().poolSize(*spawner->miss), 0);
}

TEST_F(ComboSpawnerTest, HealAndCashAmountsCarryAPlusOnlyAboveZero) {
  struct Case {
    int amount;
    const char* text;
  };
  // The integer limits guard the formatting: the lowest int has no positive counterpart, so its
  // text cannot be built by negating the amount.
  for (const Case& c : {Case{25, "+25"}, Case{0, "0"}, Case{-3, "-3"}, Case{1, "+1"},
                        Case{std::numeric_limits<int>::max(), "+2147483647"},
                        Case{std::numeric_limits<int>::min(), "-2147483648"}}) {
    // Handles, not pointers: a spawn may grow the pool and move the numbers.
    eng::FloatingNumberHandle heal = spawner->SpawnHealth({0, 1, 0}, c.amount);
    eng::FloatingNumberHandle cash = spawner->SpawnCash({0, 1, 0}, c.amount);
    ASSERT_TRUE(heal && cash) << c.amount;
    EXPECT_EQ(heal.Get()->text(), c.text);
    EXPECT_EQ(cash.Get()->text(), c.text);
  }
}

TEST_F(ComboSpawnerTest, NumbersOverTheHeroFollowTheLivePlayerOnlyWhileThereIsOne) {
  // With spawned false, TestPlayer's LivePlayer returns null, so the first number has nobody to
  // follow. The flag is raised before the second spawn, and both numbers then live through the
  // same player move.
  player->spawned = false;
  eng::FloatingNumberHandle alone = spawner->SpawnHealth({0, 2, 0}, 10);
  player->spawned = true;
  eng::FloatingNumberHandle follows = spawner->SpawnCash({0, 2, 0}, 10);
  ASSERT_TRUE(alone && follows);
  const eng::Vec3 before = alone.Get()->position();
  const eng::Vec3 followsBefore = follows.Get()->position();
  player->transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_NEAR(alone.Get()->position().x, before.x, 1e-5f);
  // The player goes from x 0 to x 5, so the following number shifts by 5. Comparing x alone leaves
  // movement on the other axes out of the test.
  EXPECT_NEAR(follows.Get()->position().x, followsBefore.x + 5, 1e-5f);
}

TEST_F(ComboSpawnerTest, DamageMissAndKnockOutShowTheirValuesAndMarkers) {
  EXPECT_EQ(spawner->SpawnDamage({0, 0, 0}, 42).Get()->text(), "42");
  EXPECT_EQ(spawner->SpawnDamage({0, 0, 0}, 0).Get()->text(), "0");
  EXPECT_EQ(spawner->SpawnMiss({0, 0, 0}).Get()->text(), "MISS");
  eng::GameObject& enemy = CreateObject("Enemy");
  eng::FloatingNumberHandle ko = spawner->SpawnKO({0, 1, 0}, enemy.transform());
  EXPECT_EQ(ko.Get()->text(), "KO");
  // The marker was spawned at z 0 against the enemy's transform, so moving the enemy to z 4 must
  // carry it there.
  enemy.transform().SetPosition({0, 0, 4});
  Step();
  EXPECT_NEAR(ko.Get()->position().z, 4, 1e-5f);
}

TEST_F(ComboSpawnerTest, AnUnsetStyleSpawnsNothing) {
  spawner->damage = spawner->health = spawner->miss = spawner->ko = spawner->cash = nullptr;
  eng::GameObject& enemy = CreateObject("Enemy");
  // The first frame, which normally prewarms the pools, must also cope with null styles.
  Step();
  EXPECT_FALSE(spawner->SpawnDamage({0, 0, 0}, 5));
  EXPECT_FALSE(spawner->SpawnHealth({0, 0, 0}, 5));
  EXPECT_FALSE(spawner->SpawnCash({0, 0, 0}, 5));
  EXPECT_FALSE(spawner->SpawnMiss({0, 0, 0}));
  EXPECT_FALSE(spawner->SpawnKO({0, 0, 0}, enemy.transform()));
  EXPECT_EQ(numbers().liveCount(), 0);
}

}  // namespace
}  // namespace game::test
