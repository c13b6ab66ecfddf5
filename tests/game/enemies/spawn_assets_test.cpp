// The shipped spawn data make their characters: each of the kind its asset asks for, named, on
// its layer, with the asset's stats and its kind's extras (detection layers, tag, weapon), and
// an asset whose template makes another kind creates nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/layers.h"
#include "engine/data/assets.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "game/enemies/armed/enemy_flexible.h"
#include "game/enemies/bosses/grab_receiver.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_base_so.h"
#include "game/enemies/enemy_flexible_so.h"
#include "game/player/damage/health.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class SpawnAssetsTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override { eng::InstallData(world(), SF_TEST_DATA_DIR); }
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
    auto* asset = eng::Assets::Load<EnemyBaseSO>(world(), c.asset);
    ASSERT_NE(asset, nullptr);
    auto* enemy =
        dynamic_cast<EnemyBase*>(asset->CreateObject(world(), {1, 0, 2}, eng::Quat::identity));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->gameObject().name(), asset->objectName);
    EXPECT_EQ(enemy->gameObject().layer(), eng::Layers::NameToLayer(world(), "Enemy"));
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
  asset.objectPrefab = eng::Templates::Find(world(), "Thug");
  asset.weaponType = WeaponType::Rifle;
  ASSERT_TRUE(asset.objectPrefab);
  EXPECT_EQ(asset.CreateObject(world(), {}, eng::Quat::identity), nullptr);
  EXPECT_TRUE(log().Contains("makes no EnemyFlexible"));
  Step();
  EXPECT_EQ(world().FindFirstOfType<EnemyBase>(), nullptr) << "the wrong body is removed again";
}

// Every shipped enemy a boss can seize carries both bosses' receivers, and its graph plays its
// own held clip for as long as the hold lasts, then lets go and clears the flag.
TEST_F(SpawnAssetsTest, EachShippedEnemyPlaysItsHoldWhileABossHasIt) {
  struct Case {
    const char* asset;
    const char* heldClip;
  };
  const Case cases[] = {{"ThugSpawnData", "ThugHeld"},
                        {"MobPistolSpawnData", "MobHeld"},
                        {"MobRifleSpawnData", "MobHeld"},
                        {"MobHandSpawnData", "MobHeld"},
                        {"MobClubSpawnData", "MobHeld"}};
  eng::GameObject& holder = CreateObject("boss");
  holder.transform().SetPosition({0, 0, -4});
  holder.AddComponent<Health>();
  Damageble& boss = holder.AddComponent<Damageble>();
  boss.groupID = 7;
  for (const Case& c : cases) {
    for (const char* flag : {"zedavOdiGrabbed", "zavozGrabbed"}) {
      SCOPED_TRACE(std::string(c.asset) + " " + flag);
      auto* enemy = dynamic_cast<EnemyBase*>(eng::Assets::Load<EnemyBaseSO>(world(), c.asset)
                                                 ->CreateObject(world(), {}, eng::Quat::identity));
      ASSERT_NE(enemy, nullptr);
      EXPECT_NE(enemy->GetComponentInChildren<ZedavOdiGrabReceiver>(), nullptr);
      EXPECT_NE(enemy->GetComponentInChildren<ZavozGrabReceiver>(), nullptr);
      Step();
      enemy->SetTarget(&boss);  // what the receiver does as the grab takes
      eng::bt::Blackboard& board = enemy->GetComponent<eng::bt::BehaviourTreeOwner>()->blackboard();
      board.SetBool(flag, true);
      StepSeconds(1);
      auto* clips = enemy->GetComponent<eng::AnimationPlayer>();
      EXPECT_EQ(clips->Layer(0).CurrentState().clipName(), c.heldClip);
      EXPECT_TRUE(board.GetBool(flag)) << "held through the combo";
      StepSeconds(1.5f);
      EXPECT_FALSE(board.GetBool(flag)) << "let go at the end of the held clip";
      world().Destroy(enemy->gameObject());
      Step();
    }
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The shipped older mob: it picks one of its bodies, and the hero's counter switches on its
// counter camera, which takes over the view and then switches itself off.
TEST_F(SpawnAssetsTest, TheOlderThugFilmsTheCounterFromItsOwnCameraForAMoment) {
  eng::GameObject* made =
      eng::Templates::Instantiate(world(), "OlderThug", {}, eng::Quat::identity);
  ASSERT_NE(made, nullptr);
  auto* mob = made->GetComponent<Enemy>();
  ASSERT_NE(mob, nullptr);
  Step();
  ASSERT_NE(mob->selectedSkin.Get(), nullptr);
  int shown = 0;
  for (const eng::Ref<eng::Animator>& body : mob->skins) shown += body->gameObject().activeSelf();
  EXPECT_EQ(shown, 1);
  eng::GameObject* cam = mob->counterCam.Get();
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(cam->GetComponent<eng::VirtualCamera>(), nullptr);
  EXPECT_FALSE(cam->activeSelf());
  cam->SetActive(true);  // what the counter does
  StepSeconds(0.5f);
  EXPECT_TRUE(cam->activeSelf());
  StepSeconds(1);
  EXPECT_FALSE(cam->activeSelf()) << "nobody else switches it off";
}

}  // namespace
}  // namespace game
