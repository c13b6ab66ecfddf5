/*
 * Fires shots through the projectile pool and steps the world to see when they come back, in what
 * condition, and what a bursting blast leaves behind. Frames last 0.02 s, so a shot at speed 50
 * covers 1 m a frame and a one-second life is over after 51 steps. PoolTest spawns, aims and
 * expires shots, then compares addresses and idle counts to prove reuse. BlastTest builds on it
 * with a template whose burst effect is a child object. There a blast that strikes an enemy is
 * destroyed, while one that merely expires goes back to the pool.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/player/projectiles/pressure_blast.h"
#include "game/player/projectiles/projectile_pool.h"
#include "tests/game/player_projectiles/shot_fixture.h"
#include "tests/support/alloc_counter.h"

namespace game::test {
namespace {

class PoolTest : public ShotFixture {
 protected:
  ProjectilePool& pool() { return world().Service<ProjectilePool>(); }
  const eng::TemplateRef shotTemplate{"Shot"};
};

// The damage of 99 is set on the instance after spawning, so finding 7 again on the second spawn
// shows that the pool restored the template's value on the same object.
TEST_F(PoolTest, ARemovedShotIsFlownAgainWithItsTemplatesTuning) {
  Projectiles* first = pool().Spawn(shotTemplate, {0, 0, 0}, eng::Quat::identity);
  ASSERT_NE(first, nullptr);
  first->damage = 99;  // a gun's own damage
  first->SetDirection({0, 1, 0}, nullptr);
  Step(51);  // its second of life runs out
  EXPECT_TRUE(first->removed());
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(pool().IdleCount(shotTemplate), 1);
  // Running out of life leaves the hit effect too, though nothing was struck.
  EXPECT_EQ(CountNamed("Spark"), 1);

  Projectiles* again = pool().Spawn(shotTemplate, {0, 0, 2}, eng::Quat::identity);
  ASSERT_EQ(again, first);
  EXPECT_TRUE(again->gameObject().activeSelf());
  EXPECT_FALSE(again->shooted());
  EXPECT_FALSE(again->removed());
  EXPECT_EQ(again->damage, 7);
  // The template gives no target layers, so each test sets them before the line cast has to find a
  // victim.
  again->targetLayers = eng::Physics::AllLayers;
  auto& enemy = VictimWall<EnemyVictim>("Enemy", 2.5f);
  // From z 2 the shot reaches z 3 in one step, crossing the wall at 2.5.
  again->SetDirection({0, 0, 1}, nullptr);
  Step();
  ASSERT_EQ(enemy.hits.size(), 1u);
  EXPECT_EQ(enemy.hits[0]->damage, 7);
  // The strike itself sent the shot back to the pool, long before its second of life was over.
  EXPECT_EQ(pool().IdleCount(shotTemplate), 1);
}

TEST_F(PoolTest, AReusedShotWaitsOutItsSpawnFrameLikeANewOne) {
  Projectiles* shot = pool().Spawn(shotTemplate, {0, 0, 0}, eng::Quat::identity);
  shot->SetDirection({1, 0, 0}, nullptr);
  Step(51);
  ASSERT_TRUE(shot->removed());
  // Fired from inside a frame, as a gun fires: a new shot makes its first move next frame.
  struct Gun : eng::Component {
    ProjectilePool* pool = nullptr;
    Projectiles* fired = nullptr;
    void Update() override {
      // One shot is enough: a second Spawn on the next frame would find the pool empty and
      // overwrite the pointer the test compares.
      if (fired) return;
      fired = pool->Spawn(eng::TemplateRef("Shot"), {0, 0, 0}, eng::Quat::identity);
      fired->SetDirection({1, 0, 0}, nullptr);
    }
  };
  Gun& gun = CreateObject("Gun").AddComponent<Gun>();
  gun.pool = &pool();
  Step();
  // Reuse has to be proved first, or the position checks below would say nothing about a recycled
  // shot.
  ASSERT_EQ(gun.fired, shot);
  // Spawned and aimed within this frame, the shot has not moved yet; the next step takes it 1 m
  // along x.
  EXPECT_EQ(shot->transform().position(), eng::Vec3::zero);
  Step();
  EXPECT_NEAR(shot->transform().position().x, 1, 1e-5f);
}

TEST_F(PoolTest, AMissingOrWrongTemplateIsOneClearErrorAndNoShot) {
  CreateObject("NotAShot");
  data.Write("templates/Rock.json", R"({ "name": "Rock" })");
  eng::Templates::SetDataDir(world(), data.path());
  EXPECT_EQ(pool().Spawn(eng::TemplateRef("Rock"), {}, eng::Quat::identity), nullptr);
  EXPECT_TRUE(log().Contains("template \"Rock\" has no Game.Projectiles"));
  EXPECT_EQ(pool().Spawn(eng::TemplateRef(), {}, eng::Quat::identity), nullptr);
  EXPECT_TRUE(log().Contains("no shot template given"));
  // A frame is stepped before looking, so an object whose destruction waits for the frame's end
  // would be gone by now.
  Step();
  EXPECT_EQ(Find("Rock"), nullptr);
}

TEST_F(PoolTest, FiringFromAWarmPoolAllocatesNothing) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  // This template has no hit effect; a spark created for each removal would add allocations of its
  // own.
  const eng::TemplateRef plain("PlainShot");
  auto volley = [&] {
    for (int i = 0; i < 8; ++i) {
      Projectiles* shot = pool().Spawn(plain, {static_cast<float>(i), 0, 0}, eng::Quat::identity);
      shot->targetLayers = eng::Physics::AllLayers;
      shot->SetDirection({0, 0, 1}, nullptr);
    }
    // 14 frames are 0.28 s, past the life of 0.25 s. At speed 40 a shot flies about 11 m in that
    // time, so the wall at 100 m is never reached and the shots end by age.
    Step(14);  // a quarter second of life, then back to the pool
  };
  VictimWall<EnemyVictim>("FarWall", 100);
  // The first volley makes the pool create its eight shots and the second runs the reuse path
  // once, so first-time growth is over before counting starts.
  volley();
  volley();
  // All eight must be idle here, or the counted volley would have to create a new shot.
  ASSERT_EQ(pool().IdleCount(plain), 8);
  eng::test::StartCountingAllocations();
  volley();
  EXPECT_EQ(eng::test::StopCountingAllocations(), 0);
  EXPECT_EQ(pool().IdleCount(plain), 8);
}

class BlastTest : public PoolTest {
 protected:
  PressureBlast& FireBlast(eng::Transform& shooter) {
    // Spawn returns the base type; the cast gives access to the burst and effect members that the
    // tests read.
    Projectiles* shot = pool().Spawn(eng::TemplateRef("Blast"), {0, 0, 0}, eng::Quat::identity);
    auto* blast = dynamic_cast<PressureBlast*>(shot);
    EXPECT_NE(blast, nullptr);
    blast->targetLayers = eng::Physics::AllLayers;
    blast->SetDirection({0, 0, 1}, &shooter);
    return *blast;
  }
};

TEST_F(BlastTest, TheHeroDoesNotStopABlastAndTheFirstEnemyBurstsItOnEveryEnemyAround) {
  eng::GameObject& shooter = CreateObject("Shooter");
  auto& hero = VictimWall<HeroVictim>("Hero", 0.5f);
  // An enemy of two colliders in the blast's way, one beside it, one too far.
  eng::GameObject& big = Wall("Big", 1.5f);
  // The second collider sits on the same object, which is why this one enemy records two hits
  // below.
  big.AddComponent<eng::BoxCollider>().SetCenter({0, 1, 0});
  auto& bigEnemy = big.AddComponent<EnemyVictim>();
  eng::GameObject& near = Wall("Near", 1.5f);
  // Walls are 4 m wide, so this one spans x 3 to 7, and the far one at 12 spans 10 to 14.
  near.transform().SetPosition({5, 0, 1.5f});
  auto& nearEnemy = near.AddComponent<EnemyVictim>();
  eng::GameObject& far = Wall("Far", 1.5f);
  far.transform().SetPosition({12, 0, 1.5f});
  auto& farEnemy = far.AddComponent<EnemyVictim>();
  Step();  // the physics learns where they stand

  PressureBlast& blast = FireBlast(shooter.transform());
  // The blast is destroyed during the second step, so its reference may not be used after that.
  // This weak reference is taken while it lives and can still be compared and tested for null
  // afterwards.
  const eng::Ref<eng::Transform> blastNode = blast.transform();
  eng::GameObject* burst = blast.effect.Get();
  ASSERT_NE(burst, nullptr);
  Step();  // 1 m: only the hero lies behind
  EXPECT_TRUE(hero.hits.empty());
  EXPECT_FALSE(blast.burst());
  EXPECT_FALSE(burst->activeSelf());
  Step();  // 2 m: through the big enemy; the blast is destroyed at this frame's end
  ASSERT_EQ(bigEnemy.hits.size(), 2u);
  for (const HitInfoPtr& hit : bigEnemy.hits) {
    // The hit names the blast itself as its source, not the shooter passed to SetDirection.
    EXPECT_EQ(hit->source, blastNode);
    EXPECT_EQ(hit->target.Get(), &big.transform());
    EXPECT_EQ(hit->damage, 30);
  }
  EXPECT_EQ(nearEnemy.hits.size(), 1u);
  EXPECT_TRUE(farEnemy.hits.empty());
  EXPECT_TRUE(hero.hits.empty());
  EXPECT_TRUE(burst->activeSelf());
  // The effect was unparented before the blast was destroyed; as a child it would have gone with
  // it.
  EXPECT_EQ(burst->transform().parent(), nullptr);
  // The burst stays in the world; the blast went, leaving its effect, and is not kept for reuse.
  EXPECT_EQ(blastNode.Get(), nullptr);
  EXPECT_EQ(world().Find("Blast"), nullptr);
  EXPECT_NE(world().Find("Burst"), nullptr);
  EXPECT_EQ(CountNamed("Spark"), 1);
  EXPECT_EQ(pool().IdleCount(eng::TemplateRef("Blast")), 0);
}

TEST_F(BlastTest, ABlastThatExpiresUnburstKeepsItsEffectAndIsReused) {
  eng::GameObject& shooter = CreateObject("Shooter");
  PressureBlast& blast = FireBlast(shooter.transform());
  // 101 frames are 2.02 s, just past the template's two seconds, with no enemy in the way.
  Step(101);
  EXPECT_TRUE(blast.removed());
  EXPECT_FALSE(blast.burst());
  EXPECT_EQ(pool().IdleCount(eng::TemplateRef("Blast")), 1);
  // The reference stays valid here because an unburst blast is kept by the pool, and the next
  // firing hands out the same object.
  EXPECT_EQ(&FireBlast(shooter.transform()), &blast);
  EXPECT_NE(blast.effect.Get(), nullptr);
  EXPECT_EQ(blast.effect->transform().parent(), &blast.transform());
}

}  // namespace
}  // namespace game::test
