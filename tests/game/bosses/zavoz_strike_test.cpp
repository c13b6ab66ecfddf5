// The heavy boss's Strong strikes: the thrust and spike land on the current target when their
// volume touches anyone, the ranged strike when the target stands within its reach; each deals
// exactly the boss's damage, and a dodge makes it miss and stands for the next one.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "game/enemies/bosses/zavoz.h"
#include "tests/game/bosses/boss_fixture.h"

namespace game::test {
namespace {

class ZavozStrikeTest : public BossFixture {
 protected:
  Zavoz& Boss(const eng::Vec3& at) {
    Zavoz& z = AddBoss<Zavoz>(at);
    z.frontHitboxThrust = z.frontHitboxGrab;
    z.frontHitboxSpike = z.frontHitboxGrab;
    z.overrideDamage = 25;
    return z;
  }
};

TEST_F(ZavozStrikeTest, EachStrikeLandsInFullOrMisses) {
  enum class Strike { Thrust, Spike, Ranged4, Ranged1 };
  struct Case {
    const char* name;
    Strike strike;
    bool dodged;
    int hpAfter;
  };
  // The hero stands 2.5 m ahead, inside the volume; his aim point is his root.
  const Case cases[] = {
      {"thrust", Strike::Thrust, false, 75},
      {"spike", Strike::Spike, false, 75},
      {"ranged within 4 m", Strike::Ranged4, false, 75},
      {"ranged beyond 1 m", Strike::Ranged1, false, 100},
      {"thrust, dodged", Strike::Thrust, true, 100},
      {"ranged, dodged", Strike::Ranged4, true, 100},
  };
  int lane = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::Vec3 o{100.0f * static_cast<float>(lane++), 0, 0};
    health->health = 100;
    Zavoz& z = Boss(o);
    PlaceHero(o + eng::Vec3{0, 1, 2.5f});
    Step();
    z.SetTarget(heroBody);
    z.BeginAttack();
    if (c.dodged) z.TargetDodged(*heroBody);
    switch (c.strike) {
      case Strike::Thrust:
        z.Thrust();
        break;
      case Strike::Spike:
        z.Spike();
        break;
      case Strike::Ranged4:
        z.AttackRanged(4);
        break;
      case Strike::Ranged1:
        z.AttackRanged(1);
        break;
    }
    EXPECT_EQ(health->health, c.hpAfter);
    EXPECT_FALSE(z.attackPending()) << "every strike withdraws the announcement";
    EXPECT_EQ(z.dodgedStrike(), c.dodged)
        << "a landed strike clears the dodge, a dodged one keeps it";
  }
}

TEST_F(ZavozStrikeTest, TheThrustHitsTheTargetNotWhatTheVolumeTouched) {
  Zavoz& z = Boss({0, 0, 0});
  PlaceHero({0, 1, 20});  // far outside the volume
  test::RecordingEnemy& bystander = AddEnemy<test::RecordingEnemy>("bystander", {0, 0, 3}, 50, 2);
  Step();
  z.SetTarget(heroBody);
  z.Thrust();
  EXPECT_EQ(health->health, 75);
  EXPECT_TRUE(bystander.taken.empty());
}

TEST_F(ZavozStrikeTest, ItsOwnBodyInTheVolumeIsNoContact) {
  Zavoz& z = Boss({0, 0, 0});
  z.frontHitboxThrust->hitBoxes.front()->SetPosition({0, 1, 0});  // round the boss itself
  PlaceHero({0, 1, 20});
  Step();
  z.SetTarget(heroBody);
  z.Thrust();
  EXPECT_EQ(health->health, 100);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Off the ground the heavy boss falls at a steady 10 m/s, a fiftieth of a second's worth each
// physics step; standing, or held on its mark by the intro clip, it does not move.
TEST_F(ZavozStrikeTest, ItFallsAtTenMetresASecondExceptOnTheGroundOrInItsIntro) {
  struct Case {
    const char* name;
    float height;
    bool intro;
    float drop;
  };
  const Case cases[] = {
      {"in the air", 3, false, 0.2f},
      {"in the air, in the intro", 3, true, 0},
      {"on the ground", 0, false, 0},
  };
  eng::GameObject& floor = CreateObject("floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<eng::BoxCollider>().SetSize({400, 1, 400});
  int lane = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zavoz& boss = Boss({20.0f * static_cast<float>(lane++), c.height, 0});
    auto& body = boss.gameObject().AddComponent<eng::CharacterController>();
    body.SetCenter({0, 1, 0});
    Step();
    // Settle a standing boss onto the floor first.
    for (int i = 0; i < 5 && c.height == 0; ++i) boss.ApplyGravity();
    boss.isCutScene = c.intro;
    const float before = boss.transform().position().y;
    boss.ApplyGravity();
    EXPECT_NEAR(before - boss.transform().position().y, c.drop, 1e-4f);
  }
}

}  // namespace
}  // namespace game::test
