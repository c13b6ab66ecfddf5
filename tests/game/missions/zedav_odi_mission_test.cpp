// The chase and delivery: the item drops where the cat fell, also when the cat was not the last of
// its group to die, or where it got away; only the hero picks it up and delivers it; the countdown
// runs from the drop, a delivery stops it and its success cannot be overtaken by the time-out;
// no delivery in time fails with 0 stars; an abandon takes the group and the clock.
#include "game/missions/zedav_odi_mission.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/templates.h"
#include "engine/physics/box_collider.h"
#include "game/enemies/bosses/zedav_odi.h"
#include "game/enemies/bosses/zedav_odi_group.h"
#include "tests/game/missions/mission_fixture.h"

namespace game::test {
namespace {

constexpr const char* kCat = R"({
  "id": "root",
  "components": [
    { "type": "Game.Health" },
    { "type": "Game.ZedavOdi", "fields": { "health": { "component": "root" } } }
  ]
})";

constexpr const char* kCatGang = R"({
  "components": [ { "type": "Game.ZedavOdiGroup",
                    "fields": { "delayTime": 2, "randomizeSpawnPoint": true } } ]
})";

class ZedavOdiMissionTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    dir.Write("templates/Cat.json", kCat);
    dir.Write("templates/CatGang.json", kCatGang);
    eng::Templates::SetDataDir(world(), dir.path());
    catData.objectPrefab = eng::TemplateRef("Cat");
    catData.objectName = "ZedavOdi";
    catData.layer = DamagebleLayers::Enemy;
    catData.baseHealth = 50;
    heroBody = &hero->AddComponent<eng::BoxCollider>();
    stranger = &CreateObject("Passer-by").AddComponent<eng::BoxCollider>();
  }

  // The cat first in its group, a grunt after it.
  ZedavOdiMission& Chase() {
    ZedavOdiMission& m = Template<ZedavOdiMission>("ZedavOdi");
    m.enemiesGroupPrefab = eng::TemplateRef("CatGang");
    EnemyPreset cat;
    cat.enemyData = &catData;
    cat.groupID = 2;
    m.enemiesData = {cat, Preset()};
    m.conditions.value_1 = 30;
    m.conditions.value_2 = 60;
    m.conditions.value_3 = 90;
    eng::GameObject& bag = CreateObject("Item", &m.gameObject());
    bag.AddComponent<ZedavOdiMissionItem>();
    bag.SetActive(false);
    m.item = &bag;
    eng::GameObject& point = CreateObject("DeliveryPoint", &m.gameObject());
    point.AddComponent<ZedavOdiMissionDeliveryPoint>();
    point.SetActive(false);
    m.itemDeliveryPoint = &point;
    return m;
  }

  ZedavOdiMission* Live() { return MissionFixture::Live<ZedavOdiMission>(); }
  EnemiesGroup& Group() { return *Live()->enemiesGroup.Get(); }
  ZedavOdi* Cat() { return dynamic_cast<ZedavOdi*>(Group().enemies.at(0).Get()); }
  ZedavOdiMissionItem& Item() { return *Live()->item->GetComponent<ZedavOdiMissionItem>(); }
  ZedavOdiMissionDeliveryPoint& Point() {
    return *Live()->itemDeliveryPoint->GetComponent<ZedavOdiMissionDeliveryPoint>();
  }

  // Launches the chase, lets the group out and beats it, the cat dying at `at`.
  void BeatTheGroup(const eng::Vec3& at, bool catLast) {
    Launch(Chase());
    HeroAt({0, 0, 20});
    ASSERT_TRUE(RunUntil([&] { return Live()->enemiesGroup && Group().allSpawned(); }));
    EXPECT_EQ(Group().delayTime, 0) << "the cat's group comes at once";
    EXPECT_FALSE(Group().randomizeSpawnPoint);
    ZedavOdi* cat = Cat();
    ASSERT_NE(cat, nullptr);
    EnemyBase* grunt = Group().enemies.at(1).Get();
    cat->transform().SetPosition(at);
    if (!catLast) {
      cat->health->ReduceHealth(100000);
      Step();
      // The dead cat despawns before the rest of its group is beaten.
      world().DestroyImmediate(cat->gameObject());
      StepSeconds(1);
      grunt->health->ReduceHealth(100000);
    } else {
      grunt->health->ReduceHealth(100000);
      StepSeconds(1);
      cat->health->ReduceHealth(100000);
    }
    StepSeconds(3.2f);
  }

  EnemyBaseSO catData;
  eng::BoxCollider* heroBody = nullptr;
  eng::BoxCollider* stranger = nullptr;
};

class DropPointTest : public ZedavOdiMissionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DropPointTest, TheItemDropsWhereTheCatFell) {
  BeatTheGroup({12, 0, -7}, GetParam());
  ZedavOdiMission* m = Live();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->zedavOdiEscaped);
  ASSERT_TRUE(m->item->activeSelf());
  EXPECT_EQ(m->item->transform().position(), (eng::Vec3{12, 0, -7}));
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Deaths, DropPointTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "CatLast" : "CatFirst"; });

TEST_F(ZedavOdiMissionTest, OnlyTheHeroCarriesTheItemAndTheDeliveryTimeCountsFromTheDrop) {
  Launch(Chase());
  HeroAt({0, 0, 20});
  StepSeconds(30);  // the fight's time does not count
  ASSERT_TRUE(Live()->isMissionActive);
  ASSERT_TRUE(Live()->trackingSended);
  Group().enemies.at(0)->transform().SetPosition({5, 0, 5});
  KillAll(Group());
  StepSeconds(3.2f);
  ZedavOdiMission* m = Live();
  ASSERT_TRUE(m->zedavOdiEscaped);
  StepSeconds(4.5f);
  EXPECT_FALSE(m->showTimer) << "the countdown shows 5 s after the drop";
  StepSeconds(0.6f);
  EXPECT_TRUE(m->showTimer);
  EXPECT_TRUE(clock->activeSelf());

  Item().OnTriggerEnter(*stranger);
  EXPECT_FALSE(m->itemCollected) << "a passer-by takes nothing";
  Point().OnTriggerEnter(*heroBody);
  EXPECT_FALSE(m->delivered()) << "nothing to deliver yet";
  Item().OnTriggerEnter(*heroBody);
  EXPECT_TRUE(m->itemCollected);
  EXPECT_FALSE(m->item->activeSelf());
  EXPECT_TRUE(m->itemDeliveryPoint->activeSelf());
  EXPECT_FALSE(m->showTimer) << "hidden again for 5 s after the pick-up";
  HeroAt({0, 0, 400});
  StepSeconds(30);
  EXPECT_TRUE(m->isMissionActive) << "held, the item keeps the mission active anywhere";
  EXPECT_TRUE(m->showTimer);
  Point().OnTriggerEnter(*stranger);
  EXPECT_FALSE(m->delivered());
  Point().OnTriggerEnter(*heroBody);
  EXPECT_TRUE(m->delivered());
  StepSeconds(1.1f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].stars, 2) << "about 40 s from the drop against 30/60/90";
}

// A delivery in the last moments: the success 1 s later stands although the limit passes in
// between; and no delivery at all fails at the limit with 0 stars.
TEST_F(ZedavOdiMissionTest, ADeliveryIsNotOvertakenByTheTimeOut) {
  struct Case {
    const char* name;
    bool deliver;
  };
  for (const Case c : {Case{"delivered at 89.7 s", true}, Case{"never delivered", false}}) {
    SCOPED_TRACE(c.name);
    ZedavOdiMission& story = Chase();
    story.deliverTimeLimit = 90;
    Launch(story);
    HeroAt({0, 0, 20});
    StepSeconds(1);
    KillAll(Group());
    StepSeconds(3.2f);
    ZedavOdiMission* m = Live();
    ASSERT_TRUE(m->zedavOdiEscaped);
    Item().OnTriggerEnter(*heroBody);
    ASSERT_TRUE(RunUntil([&] { return m->elapsedTime >= 89.7f; }, 60 * 100));
    if (c.deliver) Point().OnTriggerEnter(*heroBody);
    StepSeconds(1.5f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].success, c.deliver);
    EXPECT_EQ(results[0].stars, c.deliver ? 1 : 0) << "89.7 s is below 90 only";
    results.clear();
    Step();
    world().DestroyImmediate(scheduler->gameObject());
  }
}

TEST_F(ZedavOdiMissionTest, TheCatsEscapeDropsTheItemOnce) {
  Launch(Chase());
  HeroAt({0, 0, 20});
  ASSERT_TRUE(RunUntil([&] { return Group().allSpawned(); }));
  auto* catGroup = dynamic_cast<ZedavOdiGroup*>(&Group());
  ASSERT_NE(catGroup, nullptr);
  catGroup->Escape({-30, 2, 8});
  ZedavOdiMission* m = Live();
  EXPECT_TRUE(m->zedavOdiEscaped);
  EXPECT_EQ(m->item->transform().position(), (eng::Vec3{-30, 2, 8}));
  KillAll(Group());
  StepSeconds(3.2f);
  EXPECT_EQ(m->item->transform().position(), (eng::Vec3{-30, 2, 8})) << "dropped once";
}

TEST_F(ZedavOdiMissionTest, AbandonedItTakesTheGroupAndTheClock) {
  Launch(Chase());
  HeroAt({0, 0, 20});
  StepSeconds(1);
  KillAll(Group());
  StepSeconds(3.2f + 5.5f);
  ASSERT_TRUE(clock->activeSelf());
  const eng::Ref<eng::GameObject> item = Live()->item;
  ASSERT_TRUE(item.Get());
  scheduler->ClearMission();
  Step();
  EXPECT_FALSE(clock->activeSelf());
  EXPECT_FALSE(AnyEnemyLeft());
  EXPECT_EQ(item.Get(), nullptr) << "the item goes with the mission";
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace game::test
