#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "tests/game/player_projectiles/shot_fixture.h"

namespace game::test {
namespace {

class ProjectilesTest : public ShotFixture {};

TEST_F(ProjectilesTest, AFastShotStrikesAThinTargetItFliesClearThroughInOneFrame) {
  eng::GameObject& shooter = CreateObject("Shooter");
  auto& target = VictimWall<EnemyVictim>("Target", 5, 0.02f);
  eng::Ref<Projectiles> shot = &Shot({0, 0, 0}, 500);  // 10 m a frame
  shot->knockBackType = KnockBackType::Webbed;
  shot->SetDirection({0, 0, 3}, &shooter.transform());
  Step();
  ASSERT_EQ(target.hits.size(), 1u);
  const HitInfo& hit = *target.hits[0];
  EXPECT_EQ(hit.source.Get(), &shooter.transform());
  EXPECT_EQ(hit.target.Get(), &target.transform());
  EXPECT_EQ(hit.damage, 12);
  EXPECT_EQ(hit.knockBackType, KnockBackType::Webbed);
  EXPECT_TRUE(Removed(shot));
  Step();
  EXPECT_EQ(Find("Shot"), nullptr);  // destroyed at the frame's end
  EXPECT_EQ(target.hits.size(), 1u);
}

TEST_F(ProjectilesTest, AShotWithoutDirectionStandsUntilItsLifeEndsAndStillLeavesItsEffect) {
  eng::Ref<Projectiles> shot = &Shot({1, 2, 3}, 100, 0.5f);
  shot->hitEffect = eng::TemplateRef("Spark");
  shot->SetDirection({0, 0, 1e-6f}, nullptr);
  Step(20);  // 0.4 s
  EXPECT_FALSE(Removed(shot));
  EXPECT_EQ(shot->transform().position(), (eng::Vec3{1, 2, 3}));
  EXPECT_EQ(Find("Spark"), nullptr);
  Step(6);
  eng::GameObject* spark = Find("Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->transform().position(), (eng::Vec3{1, 2, 3}));
  EXPECT_EQ(Find("Shot"), nullptr);
}

TEST_F(ProjectilesTest, TheShooterInTheWayHoldsTheLastPositionAndTheFacing) {
  eng::GameObject& shooter = CreateObject("Shooter");
  shooter.AddComponent<eng::SphereCollider>().SetRadius(0.5f);
  eng::Ref<Projectiles> shot = &Shot({0, 0, 0}, 50);  // 1 m a frame
  shot->transform().SetEulerAngles({0, 90, 0});
  const eng::Quat turned = shot->transform().rotation();
  shot->SetDirection({0, 0, 1}, &shooter.transform());
  Step();  // the cast from 1 back to 0 meets the shooter
  EXPECT_EQ(shot->transform().rotation(), turned);
  // Between the first position and the spawn point: only a cast still reaching back to the spawn
  // point can find it.
  auto& victim = VictimWall<EnemyVictim>("Victim", 0.7f);
  Step();
  ASSERT_EQ(victim.hits.size(), 1u);
  EXPECT_TRUE(Removed(shot));
}

TEST_F(ProjectilesTest, AShotMeetingOnlyTheShooterFacesItsWayOnceClear) {
  eng::GameObject& shooter = CreateObject("Shooter");
  shooter.AddComponent<eng::SphereCollider>().SetRadius(0.5f);
  eng::Ref<Projectiles> shot = &Shot({0, 0, 0.6f}, 50);  // starts outside the shooter
  shot->transform().SetEulerAngles({0, 90, 0});
  shot->SetDirection({1, 0, 0}, &shooter.transform());
  Step();
  EXPECT_NEAR(shot->transform().forward().x, 1, 1e-4f);
  EXPECT_NEAR(shot->transform().position().x, 1, 1e-4f);
}

TEST_F(ProjectilesTest, ARefusedHitOnTheHeroFliesOnToWhatIsBehind) {
  auto& hero = VictimWall<HeroVictim>("Hero", 0.5f);
  hero.accept = false;  // an invulnerable state
  auto& enemy = VictimWall<EnemyVictim>("Enemy", 1.5f);
  eng::Ref<Projectiles> shot = &Shot({0, 0, 0}, 50);
  shot->SetDirection({0, 0, 1}, nullptr);
  Step();
  ASSERT_EQ(hero.hits.size(), 1u);
  EXPECT_FALSE(Removed(shot));
  EXPECT_TRUE(enemy.hits.empty());
  Step();
  EXPECT_EQ(enemy.hits.size(), 1u);
  EXPECT_TRUE(Removed(shot));
}

// A shot fired from the hand of a hero in close combat starts inside his own body, inside the
// body of the enemy he is facing, or both; it still strikes that enemy.
TEST_F(ProjectilesTest, AShotStartingInsideTheShooterOrItsVictimStillStrikesTheVictim) {
  struct Case {
    const char* name;
    float startZ;
    float speed;
  };
  // The shooter's body spans z -0.4 to 0.4, the enemy's 0.5 to 1.3 (a metre apart, hands
  // reaching into the enemy).
  const Case cases[] = {
      {"from inside the shooter, clear of the enemy", 0.2f, 25},
      {"from inside the enemy, slow", 0.7f, 10},
      {"from inside the enemy, fast", 0.7f, 60},
      {"from deep inside the enemy, leaving it in one step", 1.0f, 50},
      {"from where both overlap", 0.45f, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject& shooter = CreateObject("Shooter");
    auto& body = shooter.AddComponent<eng::CapsuleCollider>();
    body.SetRadius(0.4f);
    body.SetHeight(1.8f);
    eng::GameObject& enemyObject = CreateObject("Enemy");
    enemyObject.transform().SetPosition({0, 0, 0.9f});
    auto& enemyBody = enemyObject.AddComponent<eng::CapsuleCollider>();
    enemyBody.SetRadius(c.startZ == 0.45f ? 0.45f : 0.4f);
    enemyBody.SetHeight(1.8f);
    auto& enemy = enemyObject.AddComponent<EnemyVictim>();
    eng::Ref<Projectiles> shot = &Shot({0, 0.3f, c.startZ}, c.speed, 1);
    shot->SetDirection({0, 0, 1}, &shooter.transform());
    Step(10);
    EXPECT_EQ(enemy.hits.size(), 1u);
    EXPECT_TRUE(Removed(shot));
    world().DestroyImmediate(shooter);
    world().DestroyImmediate(enemyObject);
    Step();
  }
}

TEST_F(ProjectilesTest, AShotIsRemovedOnTheFrameItsLifeRunsOut) {
  struct Case {
    float lifeTime;
    int framesAlive;  // frames stepped while it is still flying
  };
  // Lives chosen clear of a frame boundary, which float time would make a coin toss.
  for (const Case c : {Case{0.11f, 6}, Case{0.99f, 50}, Case{0, 0}}) {
    SCOPED_TRACE(c.lifeTime);
    eng::Ref<Projectiles> shot = &Shot({0, 50, 0}, 1, c.lifeTime);
    shot->SetDirection({1, 0, 0}, nullptr);
    if (c.framesAlive > 0) {
      Step(c.framesAlive);
      EXPECT_FALSE(Removed(shot));
    }
    Step();
    EXPECT_TRUE(Removed(shot));
    Step();
  }
}

class HomingTest : public ShotFixture {
 protected:
  void SetUp() override {
    target = &CreateObject("Target");
    target->transform().SetPosition({0, 0, 10});
    enemy = &target->AddComponent<EnemyVictim>();
  }
  eng::GameObject* target = nullptr;
  EnemyVictim* enemy = nullptr;
};

TEST_F(HomingTest, AHomingShotTurnsAfterItsTargetAndStrikesItWhenClose) {
  eng::GameObject& shooter = CreateObject("Shooter");
  eng::Ref<Projectiles> shot = &Shot({0, 0, 0}, 25);
  shot->targetLayers = 0;  // nothing for the line cast: only closeness strikes
  shot->SetTartget(target->transform(), {0, 1, 0}, &shooter.transform());
  Step();
  target->transform().SetPosition({5, 0, 5});
  Step();
  EXPECT_GT(shot->direction().x, 0.5f);  // turned toward the target's new place
  ASSERT_TRUE(RunUntil([&] { return !enemy->hits.empty(); }, 100));
  EXPECT_EQ(enemy->hits.size(), 1u);
  EXPECT_EQ(enemy->hits[0]->source.Get(), &shooter.transform());
  // With no layers to cast against, only closeness can have struck; the shot goes with its hit.
  Step();
  EXPECT_TRUE(Removed(shot));
}

TEST_F(HomingTest, AShotHomingOnItsOwnShooterNeverStrikesByCloseness) {
  eng::Ref<Projectiles> shot = &Shot({0, 0, 0}, 25);
  shot->targetLayers = 0;
  shot->SetTartget(target->transform(), {}, &target->transform());
  Step(100);
  EXPECT_TRUE(enemy->hits.empty());
  EXPECT_LT(eng::Vec3::Distance(shot->transform().position(), {0, 0, 10}), 1.0f);
}

TEST_F(HomingTest, AShotWhoseTargetIsDestroyedFliesStraightOn) {
  eng::Ref<Projectiles> shot = &Shot({0, 0, 0}, 50);
  shot->targetLayers = 0;
  target->transform().SetPosition({10, 0, 0});
  shot->SetTartget(target->transform(), {}, nullptr);
  Step(2);
  world().Destroy(*target);
  Step();
  const eng::Vec3 before = shot->transform().position();
  Step(10);  // well past where the target stood
  const eng::Vec3 after = shot->transform().position();
  EXPECT_NEAR(after.x - before.x, 10, 1e-3f);
  EXPECT_NEAR(after.y, 0, 1e-5f);
  EXPECT_NEAR(after.z, 0, 1e-5f);
  EXPECT_TRUE(shot->following());
}

}  // namespace
}  // namespace game::test
