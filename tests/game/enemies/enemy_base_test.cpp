/*
 * Checks how one enemy takes hits, filters knock-back, attacks, loses an attack to a dodge and
 * chooses its target, against a hero that only counts alerts. The fixture puts both in a world and
 * steps it once, so each fixture test starts with live components. Hits go in through Hit and are
 * read back from the enemy's health, its blackboard and the fixture's death counter. An attack
 * takes two calls, BeginAttack and then ResolveStrike, and the hero's OnDodge may fall between
 * them. Tests that create or destroy an enemy step the world again before they go on.
 */
#include "game/enemies/enemy_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/layers.h"
#include "engine/math/quat.h"
#include "game/player/damage/damageble.h"
#include "game/player/damage/health.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using K = KnockBackType;

// A hero stand-in that records the attack announcements it is sent.
class AlertedHero : public Damageble {
  SF_TYPE(AlertedHero)
 public:
  // Raised alerts minus withdrawn ones, so 0 means either that none came or that all of them were
  // taken back.
  int alerts = 0;
  void AlertAttack(Damageble& source, bool alert) override {
    (void)source;
    alerts += alert ? 1 : -1;
  }
};

// A kind that is taken back to where it woke once it strays more than 5 m from it.
class TetheredEnemy : public EnemyBase {
  SF_TYPE(TetheredEnemy)
 public:
  // Counts calls, not moves: it goes up even when the enemy is near enough to stay.
  int checks = 0;
  void CheckForTPBack() override {
    ++checks;
    // The comparison is strict, so an enemy exactly 5 m out stays where it is.
    if (eng::Vec3::Distance(transform().position(), startPosition) > 5) {
      transform().SetPosition(startPosition);
    }
  }
};

class EnemyTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    // The death test expects a killed enemy on layer 10, so the name is tied to that number before
    // any enemy exists.
    eng::Layers::Set(world(), 10, "NoPhysicInteractions");
    eng::GameObject& h = CreateObject("hero");
    h.AddComponent<Health>();
    hero = &h.AddComponent<AlertedHero>();
    // The overrides go in before the first Step; after it the tests find 100 and 30 in
    // health->health.
    hero->overrideHealth = 100;
    hero->groupID = 0;
    enemy = &Make("thug", {0, 0, 1.5f});
    Step();
  }
  // Adds the enemy without stepping, so a caller can still change its layer or settings before its
  // first frame.
  EnemyBase& Make(const std::string& name, const eng::Vec3& at) {
    eng::GameObject& o = CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<Health>();
    EnemyBase& e = o.AddComponent<EnemyBase>();
    e.overrideHealth = 30;
    e.overrideDamage = 7;
    e.groupID = 1;
    // Enemies built here share one counter, so a test sees how many deaths there were but not
    // whose.
    e.die = [this](Damageble&) { ++deaths; };
    return e;
  }
  // Builds a new record for each hit, aimed at the fixture's own enemy. Records should not be
  // reused, because Hit may rewrite the kind stored in them.
  HitInfoPtr FromHero(int damage, K kind) {
    return MakeHit(&hero->transform(), &enemy->transform(), damage, kind);
  }

  AlertedHero* hero = nullptr;
  EnemyBase* enemy = nullptr;
  int deaths = 0;
};

TEST(KnockBackFilterTest, HeavyAndUnstaggerableEnemiesFilterTheKind) {
  struct Case {
    K in;
    bool heavy;
    bool staggerable;
    K out;
  };
  // Heavy lowers Strong to Medium and drops Slight and Inplace; not staggerable drops Medium and
  // Ultimate but lets Strong through. Strong with both gives Medium, although a plain Medium on an
  // unstaggerable enemy gives None, so staggering is judged on the kind that came in and not on
  // the lowered one. Webbed passes either way.
  const std::vector<Case> cases = {
      {K::Medium, false, true, K::Medium},  {K::Strong, true, true, K::Medium},
      {K::Slight, true, true, K::None},     {K::Strong, false, false, K::Strong},
      {K::Webbed, false, false, K::Webbed}, {K::Electrocuted, false, false, K::Electrocuted},
      {K::Medium, false, false, K::None},   {K::Ultimate, false, false, K::None},
      {K::Strong, true, false, K::Medium},  {K::Inplace, true, true, K::None},
      {K::Webbed, true, true, K::Webbed}};
  for (const Case& c : cases) {
    EXPECT_EQ(EnemyBase::FilterKnockBack(c.in, c.heavy, c.staggerable), c.out)
        << static_cast<int>(c.in) << " heavy " << c.heavy << " staggerable " << c.staggerable;
  }
}

TEST_F(EnemyTest, ABlockingEnemyKeepsItsHealthButStillRecordsTheHit) {
  enemy->isBlocking = true;
  EXPECT_TRUE(enemy->Hit(FromHero(10, K::Slight)));
  EXPECT_EQ(enemy->health->health, 30);
  ASSERT_TRUE(enemy->blackboard.hitInfo);
  enemy->isBlocking = false;
  // The same 10 damage now takes 30 to 20, which shows that the block was what saved the health
  // before.
  enemy->Hit(FromHero(10, K::Slight));
  EXPECT_EQ(enemy->health->health, 20);
}

TEST_F(EnemyTest, DeathIsCountedOnceAndTakesTheEnemyOutOfTheFight) {
  std::vector<K> reactions;
  enemy->reacted.Add([&](K k) { reactions.push_back(k); });
  // 40 damage against 30 health kills whatever the kind, and the kind in this same record changes
  // from Slight to Strong.
  HitInfoPtr killing = FromHero(40, K::Slight);
  EXPECT_TRUE(enemy->Hit(killing));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(killing->knockBackType, K::Strong);
  EXPECT_FALSE(enemy->canBeTarget);
  EXPECT_EQ(enemy->gameObject().layer(), 10);
  EXPECT_FALSE(enemy->Hit(FromHero(40, K::Slight))) << "the dead take no hits";
  EXPECT_EQ(deaths, 1);
  // One entry shows that the refused second hit played no reaction either.
  EXPECT_EQ(reactions, std::vector<K>{K::Strong});
}

TEST_F(EnemyTest, AStrongHitClearsTargetingAndAnAttackerTurnsTheEnemy) {
  // One point of damage leaves the enemy alive, so losing canBeTarget comes from the strong
  // reaction and not from death.
  enemy->Hit(FromHero(1, K::Strong));
  EXPECT_FALSE(enemy->canBeTarget);
  EXPECT_EQ(enemy->target.Get(), hero) << "an attacker of another faction within 10 m";
}

TEST_F(EnemyTest, ADodgeMakesThePendingStrikeMissAndWithdrawsTheAlert) {
  EnemyBase& other = Make("other", {2, 0, 0});
  Step();
  enemy->SetTarget(hero);
  other.SetTarget(hero);
  // Each wind-up raises one alert, and the single dodge below has to reach both attackers to bring
  // the count from 2 to 0.
  enemy->BeginAttack();
  other.BeginAttack();
  EXPECT_EQ(hero->alerts, 2);
  hero->OnDodge();
  EXPECT_EQ(hero->alerts, 0);
  EXPECT_TRUE(enemy->blackboard.dodged);
  EXPECT_FLOAT_EQ(enemy->blackboard.attackCooldown, EnemyBase::kDodgedAttackCooldown);
  EXPECT_FALSE(enemy->ResolveStrike(K::Slight));
  EXPECT_EQ(hero->health->health, 100);
  Step(2);
  EXPECT_FALSE(enemy->blackboard.dodged) << "the flag stands two frames";
  enemy->BeginAttack();
  // A new BeginAttack arms the strike again, and the override damage of 7 takes the hero from 100
  // to 93.
  EXPECT_TRUE(enemy->ResolveStrike(K::Slight));
  EXPECT_EQ(hero->health->health, 93);
}

TEST_F(EnemyTest, ADestroyedEnemyIsSkippedByTheDodgeAndWithdrawsItsAlert) {
  EnemyBase& other = Make("other", {2, 0, 0});
  Step();
  other.SetTarget(hero);
  other.BeginAttack();
  world().Destroy(other.gameObject());
  Step();
  EXPECT_EQ(hero->alerts, 0);
  // The first enemy joins after the other is gone, so the dodge meets a dead entry as well as a
  // live one.
  enemy->SetTarget(hero);
  hero->OnDodge();  // the relay prunes the stale entry before use
  EXPECT_TRUE(enemy->blackboard.dodged);
}

// Whoever the enemy turns on, its searches, strikes and grabs can find from then on: the mask
// gains the target's layer and keeps it when the target is dropped.
TEST_F(EnemyTest, ATargetsLayerJoinsTheSearchForGood) {
  // Starts from bit 8 alone, with hero and rival on layers 9 and 11, so each SetTarget adds a bit
  // of its own that can be told apart.
  enemy->targetDetectionLayer = eng::LayerMask{1u << 8};
  hero->gameObject().SetLayer(9);
  EnemyBase& rival = Make("rival", {0, 0, -2});
  rival.gameObject().SetLayer(11);
  Step();
  enemy->SetTarget(hero);
  EXPECT_EQ(enemy->targetDetectionLayer.value, (1u << 8) | (1u << 9));
  enemy->DropTarget();
  enemy->SetTarget(&rival);
  EXPECT_EQ(enemy->targetDetectionLayer.value, (1u << 8) | (1u << 9) | (1u << 11));
}

// A kind's own way back home runs in every frame of the enemy, with or without a target.
TEST_F(EnemyTest, AKindsWayBackRunsEachFrame) {
  eng::GameObject& o = CreateObject("tethered");
  o.transform().SetPosition({10, 0, 0});
  o.AddComponent<Health>();
  TetheredEnemy& e = o.AddComponent<TetheredEnemy>();
  e.overrideHealth = 30;
  Step();
  // How many checks the first Step makes is left open, so the final count is compared with this
  // baseline plus one for each of the two later Steps.
  const int first = e.checks;
  EXPECT_GE(first, 1);
  o.transform().SetPosition({10, 0, 4});
  Step();
  EXPECT_EQ(o.transform().position(), (eng::Vec3{10, 0, 4})) << "4 m out is within its tether";
  o.transform().SetPosition({10, 0, 6});
  Step();
  EXPECT_EQ(o.transform().position(), (eng::Vec3{10, 0, 0}));
  EXPECT_EQ(e.checks, first + 2);
}

}  // namespace
}  // namespace game

// Members of the unnamed namespace are visible in game, which is why these qualified names resolve
// out here.
SF_REGISTER(game::AlertedHero, "Test.AlertedHero", SF_BASES(game::Damageble));
SF_REGISTER(game::TetheredEnemy, "Test.TetheredEnemy", SF_BASES(game::EnemyBase));
