// The health pickup: heals the hero once, hides and cools down, comes back when the cooldown has
// run out; touched while cooling down it does nothing; culled it hides, and seen again while
// cooling down it stays hidden until the cooldown ends.
#include "game/missions/health_item_world.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/foundation/shell/achievement_observer.h"
#include "tests/game/missions/mission_fixture.h"

namespace game::test {
namespace {

class HealthItemTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    heroBody = &hero->AddComponent<eng::BoxCollider>();
    eng::GameObject& pickupObject = CreateObject("Pickup");
    pickup = &pickupObject.AddComponent<HealthItemWorld>();
    visual = &CreateObject("Visual", &pickupObject);
    pickup->visual = visual;
    pickup->healthAmount = 30;
    pickup->cooldown = 5;
    hubs = &CreateObject("Hub").AddComponent<AchievementObserver>();
    refs->achievementObserver = hubs;
    hubs->onPlayerPickupHP.Add([this] { ++pickups; });
    Step();  // the hero's own start sets his health from his stats
    heroHealth->maxHealth = 100;
    heroHealth->health = 40;
  }
  void Touch() { pickup->OnTriggerEnter(*heroBody); }

  eng::BoxCollider* heroBody = nullptr;
  HealthItemWorld* pickup = nullptr;
  eng::GameObject* visual = nullptr;
  AchievementObserver* hubs = nullptr;
  int pickups = 0;
};

TEST_F(HealthItemTest, HealsOnceThenCoolsDownAndComesBack) {
  Touch();
  EXPECT_EQ(heroHealth->health, 70);
  EXPECT_EQ(pickups, 1);
  EXPECT_FALSE(visual->activeSelf());
  Touch();
  EXPECT_EQ(heroHealth->health, 70) << "cooling down: nothing";
  EXPECT_EQ(pickups, 1);
  StepSeconds(4.9f);
  EXPECT_TRUE(pickup->collected);
  EXPECT_FALSE(visual->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(pickup->collected);
  EXPECT_TRUE(visual->activeSelf());
  Touch();
  EXPECT_EQ(heroHealth->health, 100);
  EXPECT_EQ(pickups, 2);
}

TEST_F(HealthItemTest, OnlyTheHeroTakesIt) {
  eng::GameObject& other = CreateObject("Pedestrian");
  auto& body = other.AddComponent<eng::BoxCollider>();
  pickup->OnTriggerEnter(body);
  EXPECT_EQ(heroHealth->health, 40);
  EXPECT_FALSE(pickup->collected);
}

TEST_F(HealthItemTest, CulledItHidesAndSeenAgainWaitsForTheCooldown) {
  pickup->OnBecameInvisible();
  EXPECT_FALSE(visual->activeSelf());
  pickup->OnBecameVisible();
  EXPECT_TRUE(visual->activeSelf());
  Touch();
  pickup->OnBecameInvisible();
  pickup->OnBecameVisible();
  EXPECT_FALSE(visual->activeSelf()) << "seen again while cooling down";
  pickup->OnBecameInvisible();
  StepSeconds(5.1f);
  EXPECT_FALSE(pickup->collected);
  EXPECT_FALSE(visual->activeSelf()) << "ready, but nobody sees it";
  pickup->OnBecameVisible();
  EXPECT_TRUE(visual->activeSelf());
}

}  // namespace
}  // namespace game::test
