// The two grab bosses' grab strike and what it takes hold of: the hero through his state
// machine, or an enemy that is then held for its own graph; refused by dodges, walls and an
// invulnerable hero. Then the combo hits on the held target.
#include <gtest/gtest.h>

#include "engine/bt/agent_properties.h"
#include "engine/math/quat.h"
#include "game/enemies/bosses/boss_strikes.h"
#include "game/enemies/bosses/zavoz.h"
#include "game/enemies/bosses/zedav_odi.h"
#include "tests/game/bosses/boss_fixture.h"

namespace game::test {
namespace {

// Picks which grab boss a case uses; Cat stands for ZedavOdi.
enum class Boss { Cat, Zavoz };

class BossGrabTest : public BossFixture {
 protected:
  // The hero carries both kinds of receiver; each case has a lane of its own, 100 m apart.
  void SetUp() override {
    BossFixture::SetUp();
    HeroReceiver<ZedavOdiGrabReceiver>();
    HeroReceiver<ZavozGrabReceiver>();
  }
  // Bosses of earlier cases stay in the world, so the distance keeps them and their walls out of
  // later ones. Lane 2 starts at x = 200.
  static eng::Vec3 Lane(int i) { return {100.0f * static_cast<float>(i), 0, 0}; }
  EnemyBase& Grabber(Boss kind, const eng::Vec3& at) {
    if (kind == Boss::Cat) return AddBoss<ZedavOdi>(at);
    return AddBoss<Zavoz>(at);
  }
  // Each boss class has its own GrabPlayer, so the call has to go through the concrete type. The
  // static_cast holds only because Grabber makes no third kind.
  static void Grab(EnemyBase& boss) {
    if (auto* cat = dynamic_cast<ZedavOdi*>(&boss)) {
      cat->GrabPlayer();
    } else {
      static_cast<Zavoz&>(boss).GrabPlayer();
    }
  }
};

// One row for each reason a grab can fail, plus one success for each boss. Every row checks that
// "missed" is written, the dodge used up, the target kept and no damage dealt.
TEST_F(BossGrabTest, TheGrabTable) {
  struct Case {
    const char* name;
    Boss boss;
    eng::Vec3 heroAt;
    bool dodged;
    bool wall;
    bool invulnerable;
    bool took;
  };
  // The grab volume spans 2 m to 4 m ahead; the hero's root is 1 m above the floor.
  const Case cases[] = {
      {"cat grabs the hero", Boss::Cat, {0, 1, 2.5f}, false, false, false, true},
      {"zavoz grabs the hero", Boss::Zavoz, {0, 1, 2.5f}, false, false, false, true},
      {"nothing in the volume", Boss::Cat, {5, 1, 2.5f}, false, false, false, false},
      {"dodged", Boss::Cat, {0, 1, 2.5f}, true, false, false, false},
      {"dodged, zavoz", Boss::Zavoz, {0, 1, 2.5f}, true, false, false, false},
      {"a wall before the hold point", Boss::Cat, {0, 1, 2.1f}, false, true, false, false},
      {"a wall before zavoz's hold point", Boss::Zavoz, {0, 1, 2.1f}, false, true, false, false},
      {"an invulnerable hero", Boss::Cat, {0, 1, 2.5f}, false, false, true, false},
      {"an invulnerable hero, zavoz", Boss::Zavoz, {0, 1, 2.5f}, false, false, true, false},
  };
  int lane = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::Vec3 o = Lane(lane++);
    // The hero is shared by all rows, so his health and his invulnerability are set afresh for
    // each one.
    health->health = 100;
    EnemyBase& boss = Grabber(c.boss, o);
    PlaceHero(o + c.heroAt);
    // The wall fills the space from 2.9 m to 3.1 m ahead, beyond the hero at 2.1 m, so it is the
    // hold that is blocked and not the reach to him.
    if (c.wall) AddWall(o + eng::Vec3{0, 1, 3.0f}, {4, 3, 0.2f});
    idle->isInvulnerable = c.invulnerable;
    Step();
    boss.SetTarget(heroBody);
    if (c.dodged) {
      // The attack begins first, so that the dodge counts against the strike under way.
      boss.BeginAttack();
      boss.TargetDodged(*heroBody);
    }
    Board(boss).SetBool("missed", !c.took);  // the grab must write it either way
    Grab(boss);
    EXPECT_EQ(Board(boss).GetBool("missed"), !c.took);
    EXPECT_FALSE(boss.dodgedStrike()) << "a grab consumes the dodge";
    EXPECT_EQ(boss.target.Get(), heroBody);
    EXPECT_EQ(health->health, 100) << "the grab itself deals nothing";
  }
}

// The counterpart to the wall rows above: this wall starts 4.5 m ahead, past the hold point, and
// must not stop the grab.
TEST_F(BossGrabTest, AWallBehindTheHoldPointDoesNotBlock) {
  EnemyBase& boss = Grabber(Boss::Zavoz, {});
  PlaceHero({0, 1, 2.5f});
  AddWall({0, 1, 4.6f}, {4, 3, 0.2f});
  Step();
  boss.SetTarget(heroBody);
  Grab(boss);
  EXPECT_FALSE(Board(boss).GetBool("missed"));
}

// A grabbed enemy is held through its own graph: the boss's flag is set on its blackboard, and
// boss and victim become each other's target. The flag of the other boss must stay off, or the
// wrong reaction would play.
TEST_F(BossGrabTest, AnEnemyInTheVolumeIsHeldAndBothTurnOnEachOther) {
  struct Case {
    Boss boss;
    const char* flag;
    const char* other;
  };
  const Case cases[] = {{Boss::Cat, "zedavOdiGrabbed", "zavozGrabbed"},
                        {Boss::Zavoz, "zavozGrabbed", "zedavOdiGrabbed"}};
  // Takes the hero out of every lane, so only the thug can be in the volume.
  PlaceHero({-50, 1, 0});
  int lane = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    const eng::Vec3 o = Lane(lane++);
    EnemyBase& boss = Grabber(c.boss, o);
    // A thug of another faction in the volume, its receiver on a child of its body.
    EnemyBase& thug = AddBoss<EnemyBase>(o + eng::Vec3{0, 0, 2.5f});
    // The boss is in group 1, so group 2 makes the thug an enemy of it.
    thug.groupID = 2;
    eng::GameObject& hold = CreateObject("hold", &thug.gameObject());
    GrabReceiver& receiver =
        c.boss == Boss::Cat ? static_cast<GrabReceiver&>(hold.AddComponent<ZedavOdiGrabReceiver>())
                            : hold.AddComponent<ZavozGrabReceiver>();
    receiver.obstacleLayers = eng::LayerMask{1u << kWallLayer};
    Step();
    // The boss starts out aiming at the hero, so the later check proves that the grab itself
    // changed its target.
    boss.SetTarget(heroBody);
    Grab(boss);
    EXPECT_FALSE(Board(boss).GetBool("missed"));
    EXPECT_EQ(boss.target.Get(), &thug);
    EXPECT_EQ(thug.target.Get(), &boss);
    EXPECT_TRUE(Board(thug).GetBool(c.flag));
    EXPECT_FALSE(Board(thug).GetBool(c.other));
  }
}

// The hero carries only the Zavoz receiver here, which is why this uses the plain fixture. The
// bosses face each other 5 m apart, so their volumes cover z from 2 to 4 and from 1 to 3, and the
// hero at 2.5 is in both. Only the kind of receiver can make the answers differ.
TEST_F(BossFixture, AReceiverOfTheOtherBossIsPassedOver) {
  HeroReceiver<ZavozGrabReceiver>();
  ZedavOdi& cat = AddBoss<ZedavOdi>({0, 0, 0});
  Zavoz& zavoz = AddBoss<Zavoz>({0, 0, 5});
  zavoz.transform().SetRotation(eng::Quat::Euler(0, 180, 0));
  PlaceHero({0, 1, 2.5f});
  Step();
  cat.SetTarget(heroBody);
  zavoz.SetTarget(heroBody);
  EXPECT_FALSE(cat.CheckCanGrabTarget());
  EXPECT_TRUE(zavoz.CheckCanGrabTarget());
  // The graphs ask the same through a variable of the boss.
  const eng::bt::AgentProperty* query =
      eng::bt::AgentProperties::Find(eng::TypeRegistry::Of<Zavoz>(), "CheckCanGrabTarget");
  ASSERT_NE(query, nullptr);
  EXPECT_TRUE(query->get(zavoz).b);
  EXPECT_FALSE(
      eng::bt::AgentProperties::Find(eng::TypeRegistry::Of<ZedavOdi>(), "CheckCanGrabTarget")
          ->get(cat)
          .b);
  // Calling the grab without heeding the check must still end as a miss.
  cat.GrabPlayer();
  EXPECT_TRUE(Board(cat).GetBool("missed"));
}

TEST_F(BossGrabTest, WithNoTargetNothingIsDereferenced) {
  ZedavOdi& cat = AddBoss<ZedavOdi>({0, 0, 0});
  Zavoz& zavoz = AddBoss<Zavoz>({30, 0, 0});
  PlaceHero({20, 1, 20});
  Step();
  // Dropped after the step, so a target found during it is gone too. Every strike below then has
  // to cope with a null target.
  cat.DropTarget();
  zavoz.DropTarget();
  EXPECT_FALSE(cat.CheckCanGrabTarget());
  EXPECT_FALSE(zavoz.CheckCanGrabTarget());
  cat.GrabPlayer();
  cat.AttackGrabRage();
  zavoz.AttackGrabRage();
  zavoz.AttackRanged(100);
  zavoz.Thrust();
  EXPECT_TRUE(Board(cat).GetBool("missed"));
  EXPECT_EQ(health->health, 100);
}

// The division comes before the doubling, so the remainder is lost: 10 / 3 = 3 gives 6. The case
// of 2 tells the two orders apart, giving 0 here where doubling first would give 1. Negative
// damage rounds toward zero in the same way.
TEST(RageDamageTest, TwoThirdsByWholeThirds) {
  struct Case {
    int damage;
    int dealt;
  };
  const Case cases[] = {{10, 6}, {2, 0}, {3, 2}, {30, 20}, {0, 0}, {-9, -6}};
  for (const Case& c : cases) {
    EXPECT_EQ(boss::RageDamage(c.damage), c.dealt) << c.damage;
  }
}

// The rage strike works on the current target, so it is called here without a grab before it.
TEST_F(BossGrabTest, TheComboHitsTheHeldTargetForTwoThirdsWithNoReaction) {
  int lane = 0;
  for (Boss kind : {Boss::Cat, Boss::Zavoz}) {
    const eng::Vec3 o = Lane(lane++);
    health->health = 100;
    EnemyBase& boss = Grabber(kind, o);
    // Replaces the 30 from the fixture before the first step, while the boss can still take it up.
    boss.overrideDamage = 10;
    PlaceHero(o + eng::Vec3{0, 1, 2.5f});
    Step();
    boss.SetTarget(heroBody);
    if (kind == Boss::Cat) {
      static_cast<ZedavOdi&>(boss).AttackGrabRage();
    } else {
      static_cast<Zavoz&>(boss).AttackGrabRage();
    }
    // Ten damage becomes 6 by whole thirds, which leaves 94 of 100.
    EXPECT_EQ(health->health, 94);
  }
}

}  // namespace
}  // namespace game::test
