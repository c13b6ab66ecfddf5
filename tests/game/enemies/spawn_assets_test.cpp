// The shipped spawn data make their characters: each of the kind its asset asks for, named, on
// its layer, with the asset's stats and its kind's extras (detection layers, tag, weapon), and
// an asset whose template makes another kind creates nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/data/assets.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "game/enemies/armed/enemy_flexible.h"
#include "game/enemies/enemy_base_so.h"
#include "game/enemies/enemy_flexible_so.h"
#include "game/player/damage/health.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class SpawnAssetsTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override { eng::InstallData(world(), SF_TEST_DATA_DIR); }
  void TearDown() override {
    WorldFixture::TearDown();
    eng::Templates::Reset();
    eng::Assets::Reset();
    eng::Layers::Reset();
  }
};

TEST_F(SpawnAssetsTest, EachShippedEnemyComesOutAsItsAssetSays) {
  struct Case {
    const char* asset;
    int maxHealthAtLevel2;
    int weapon;  // -1: no weapon (not an armed member)
  };
  const std::vector<Case> cases = {{"ThugSpawnData", 84, -1},
                                   {"MobPistolSpawnData", 65, static_cast<int>(WeaponType::Pistol)},
                                   {"MobRifleSpawnData", 79, static_cast<int>(WeaponType::Rifle)},
                                   {"MobHandSpawnData", 79, static_cast<int>(WeaponType::Hand)},
                                   {"MobClubSpawnData", 84, static_cast<int>(WeaponType::Club)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    auto* asset = eng::Assets::Load<EnemyBaseSO>(c.asset);
    ASSERT_NE(asset, nullptr);
    auto* enemy = dynamic_cast<EnemyBase*>(asset->CreateObject({1, 0, 2}, eng::Quat::identity));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->gameObject().name(), asset->objectName);
    EXPECT_EQ(enemy->gameObject().layer(), eng::Layers::NameToLayer("Enemy"));
    EXPECT_EQ(enemy->enemyTag, asset->enemyTag);
    EXPECT_EQ(enemy->targetDetectionLayer.value, asset->targetDetectionLayer.value);
    EXPECT_EQ(enemy->groupID, asset->groupID);
    enemy->level = 2;  // what a group writes before the first frame
    Step();
    EXPECT_EQ(enemy->health->maxHealth, c.maxHealthAtLevel2);
    auto* armed = dynamic_cast<EnemyFlexible*>(enemy);
    EXPECT_EQ(armed ? static_cast<int>(armed->weaponType) : -1, c.weapon);
  }
}

TEST_F(SpawnAssetsTest, AnArmedAssetOverAnUnarmedTemplateMakesNothing) {
  EnemyFlexibleSO asset;
  asset.objectPrefab = eng::Templates::Find("Thug");
  asset.weaponType = WeaponType::Rifle;
  ASSERT_TRUE(asset.objectPrefab);
  EXPECT_EQ(asset.CreateObject({}, eng::Quat::identity), nullptr);
  EXPECT_TRUE(log().Contains("makes no EnemyFlexible"));
  Step();
  EXPECT_EQ(world().FindFirstOfType<EnemyBase>(), nullptr) << "the wrong body is removed again";
}

}  // namespace
}  // namespace game
