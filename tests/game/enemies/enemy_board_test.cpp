// The enemy's side of its behaviour graph: what its hits, stacks, dodges and strikes write to
// the tree owner's blackboard and do to its target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/physics/box_collider.h"
#include "game/enemies/enemy_base.h"
#include "game/player/damage/health.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using K = KnockBackType;

// The variables every enemy graph declares, over a root that only waits.
constexpr const char* kEnemyGraph = R"({
  "name": "BoardTest", "agent": "Game.EnemyBase",
  "variables": [
    {"name": "hit", "type": "bool"}, {"name": "knockBackType", "type": "Game.KnockBackType"},
    {"name": "hitInfo", "type": "Game.HitInfo"}, {"name": "webbed", "type": "bool"},
    {"name": "electrocuted", "type": "bool"}, {"name": "dodged", "type": "bool"},
    {"name": "attackCooldown", "type": "float"},
    {"name": "target", "type": "Game.Damageble", "property": "currentTarget"},
    {"name": "home", "type": "vec3", "property": "originalPos"} ],
  "root": {"type": "Bt.Wait", "params": {"waitTime": 100}} })";

// Takes the place of a real target: Hit stores the record and accepts it without running the base
// class, so strikes never lower this hero's health and tests read the damage from the record.
class Hero : public Damageble {
  SF_TYPE(Hero)
 public:
  // Net count of alerts, as each withdrawal cancels one announcement.
  int alerts = 0;
  std::vector<HitInfoPtr> hits;
  void AlertAttack(Damageble&, bool alert) override { alerts += alert ? 1 : -1; }
  bool Hit(const HitInfoPtr& hit) override {
    hits.push_back(hit);
    return true;
  }
};

class EnemyBoardTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Layers::Set(world(), 10, "NoPhysicInteractions");
    // Parsed once and handed by reference to each enemy's tree owner, so the fixture holds it for
    // as long as the enemies may use it.
    graph_ = eng::bt::ParseGraph(world().data(), nlohmann::json::parse(kEnemyGraph),
                                 "data/graphs/t.json");
    hero = &MakeHero("hero", {0, 0, 0}, 0);
    enemy = &Make("thug", {0, 0, 1.5f});
    Step();
  }
  // The group decides who counts as an enemy: 0 for the hero, 1 for the thugs and their ally, 2
  // for a third side.
  Hero& MakeHero(const std::string& name, const eng::Vec3& at, int group) {
    eng::GameObject& h = CreateObject(name);
    h.transform().SetPosition(at);
    h.AddComponent<Health>();
    Hero& d = h.AddComponent<Hero>();
    d.overrideHealth = 100;
    d.groupID = group;
    return d;
  }
  // Unlike a bare enemy, this one has a tree owner, so its hits and dodges have a board to write
  // to. The caller steps the world before using that board.
  EnemyBase& Make(const std::string& name, const eng::Vec3& at) {
    eng::GameObject& o = CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<Health>();
    EnemyBase& e = o.AddComponent<EnemyBase>();
    e.overrideHealth = 30;
    e.overrideDamage = 10;
    e.groupID = 1;
    o.AddComponent<eng::bt::BehaviourTreeOwner>().SetGraph(*graph_);
    return e;
  }
  // Dereferences without a check, so it suits enemies built by Make, which have a tree owner.
  eng::bt::Blackboard& Board(EnemyBase& e) { return *e.board(); }
  // Aims at the fixture's own enemy; a test that strikes another one has to call MakeHit itself.
  HitInfoPtr From(Damageble& attacker, int damage, K kind) {
    return MakeHit(&attacker.transform(), &enemy->transform(), damage, kind);
  }

  std::unique_ptr<eng::bt::BehaviourGraph> graph_;
  Hero* hero = nullptr;
  EnemyBase* enemy = nullptr;
};

TEST_F(EnemyBoardTest, AHitWritesTheReactionItPlaysAfterTheFilter) {
  struct Case {
    K in;
    bool heavy;
    bool staggerable;
    int damage;
    bool hit;
    K played;  // the kind the record ends with, and the reaction when one plays
  };
  // A reaction plays when the filtered kind is a real stagger: Strong on a heavy enemy becomes
  // Medium and still sets "hit", while Ultimate becomes None and sets nothing. In the last row the
  // filter alone would turn Slight into None for a heavy enemy, but 100 damage against 30 health
  // is a kill and forces Strong.
  const Case cases[] = {
      {K::Slight, false, true, 1, true, K::Slight},
      {K::Strong, true, true, 1, true, K::Medium},
      {K::Ultimate, true, true, 1, false, K::None},
      {K::Medium, false, false, 1, false, K::None},
      {K::Strong, false, false, 1, true, K::Strong},
      {K::Inplace, false, true, 1, false, K::Inplace},  // kept, but no reaction of its own
      {K::Slight, true, true, 100, true, K::Strong},    // the killing hit always plays Strong
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.in)) + (c.heavy ? " heavy" : "") +
                 (c.staggerable ? " staggerable" : ""));
    // A new enemy for each row, because a hit changes its health, its board and canBeStagger.
    EnemyBase& e = Make("e", {0, 0, 2});
    e.isHeavy = c.heavy;
    e.canBeStagger = c.staggerable;
    Step();
    const HitInfoPtr hit = MakeHit(&hero->transform(), &e.transform(), c.damage, c.in);
    // Hit returns true even in the rows where no reaction follows; it reports that the hit was
    // taken, not that it staggered.
    ASSERT_TRUE(e.Hit(hit));
    EXPECT_EQ(Board(e).GetBool("hit"), c.hit);
    // Without a reaction the board's kind is not part of the contract, so it is left unchecked.
    if (c.hit) {
      EXPECT_EQ(Board(e).GetEnum<K>("knockBackType"), c.played);
    }
    EXPECT_EQ(Board(e).GetRecord<HitInfo>("hitInfo"), hit);
    EXPECT_EQ(hit->knockBackType, c.played);
    // Each heavy row starts out staggerable, so a false here was written by the hit itself.
    if (c.heavy) {
      EXPECT_FALSE(e.canBeStagger);
    }
    world().Destroy(e.gameObject());
    Step();
  }
}

TEST_F(EnemyBoardTest, WebHitsStackToTheToleranceAndClearSixSecondsAfterTheLastUnlessStaggering) {
  // Zero damage keeps the enemy alive through the whole stack. Three hits stay below the tolerance
  // and the fourth reaches it.
  for (int i = 1; i <= 3; ++i) enemy->Hit(From(*hero, 0, K::Webbed));
  EXPECT_FALSE(Board(*enemy).GetBool("webbed"));
  EXPECT_TRUE(Board(*enemy).GetBool("hit")) << "every web hit staggers in place";
  EXPECT_EQ(Board(*enemy).GetEnum<K>("knockBackType"), K::Inplace);
  enemy->Hit(From(*hero, 0, K::Webbed));
  EXPECT_TRUE(Board(*enemy).GetBool("webbed"));
  // Lowered by hand so that a fifth hit setting it again would show.
  Board(*enemy).SetBool("webbed", false);  // a fifth hit does not set it again...
  StepSeconds(3);
  enemy->Hit(From(*hero, 0, K::Webbed));
  EXPECT_FALSE(Board(*enemy).GetBool("webbed"));
  EXPECT_EQ(enemy->webHitted, 5);
  // Raised again so that the expiry at the end has a flag to clear.
  Board(*enemy).SetBool("webbed", true);
  // This is 8 s after the first four hits but 5 s after the fifth, so the stack survives only
  // because the last hit restarted the time.
  StepSeconds(5);  // ...but restarts the clear time
  EXPECT_EQ(enemy->webHitted, 5);
  enemy->staggering = true;
  // Now 7 s after the last hit, past the six seconds, and staggering alone holds the stack.
  StepSeconds(2);
  EXPECT_EQ(enemy->webHitted, 5) << "a staggering enemy keeps its stack";
  enemy->staggering = false;
  // One frame is enough, since the time ran out during the stagger and is not started afresh when
  // the stagger ends.
  Step();
  EXPECT_EQ(enemy->webHitted, 0);
  EXPECT_FALSE(Board(*enemy).GetBool("webbed"));
}

TEST_F(EnemyBoardTest, TheFirstShockElectrocutesWithoutAnInPlaceStagger) {
  // One shock is enough where webbing needs four, and "hit" stays false where each web hit raises
  // it.
  enemy->Hit(From(*hero, 0, K::Electrocuted));
  EXPECT_TRUE(Board(*enemy).GetBool("electrocuted"));
  EXPECT_FALSE(Board(*enemy).GetBool("hit"));
  // Just past the same six seconds that clear a web stack.
  StepSeconds(6.1f);
  EXPECT_FALSE(Board(*enemy).GetBool("electrocuted"));
  EXPECT_EQ(enemy->shockHitted, 0);
}

TEST_F(EnemyBoardTest, AnAttackerNearerThanTenMetresTakesOverAlwaysOrOneTimeInThree) {
  struct Case {
    float distance;
    bool hasTarget;
    int draw;  // -1: none may be asked for
    bool turns;
  };
  // The limit is strict: 9 m can turn the enemy, 10 m cannot. With no target it turns without a
  // draw; with one, a draw of 0 turns it and 1 does not.
  const Case cases[] = {
      {9, false, -1, true},   {9, true, 0, true},    {9, true, 1, false},
      {10, false, -1, false}, {10, true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + (c.hasTarget ? " with a target" : ""));
    // Placed beyond the enemy along z, so the gap between them is exactly the row's distance.
    // Group 2 makes the attacker hostile to the enemy and distinct from the hero.
    Hero& attacker = MakeHero("attacker", {0, 0, 1.5f + c.distance}, 2);
    Step();
    // Also drops whatever target the row before left behind.
    enemy->SetTarget(c.hasTarget ? hero : nullptr);
    if (c.draw >= 0) random().ScriptInts({c.draw});
    // No damage and no knock-back, so turning is the only effect under test.
    enemy->Hit(From(attacker, 0, K::None));
    EXPECT_EQ(enemy->target.Get() == &attacker, c.turns);
    // Nothing left over proves that a row which queued a draw had it used up by the hit.
    EXPECT_EQ(random().ScriptedIntsLeft(), 0u);
    world().Destroy(attacker.gameObject());
    Step();
  }
}

TEST_F(EnemyBoardTest, ADodgeShowsOnTheBoardForTwoFramesAndSetsTheCooldown) {
  enemy->SetTarget(hero);
  enemy->BeginAttack();
  // A dodge counts against an enemy that targets the hero, so SetTarget and BeginAttack come
  // first.
  hero->OnDodge();
  EXPECT_TRUE(Board(*enemy).GetBool("dodged"));
  EXPECT_FLOAT_EQ(Board(*enemy).GetFloat("attackCooldown"), 1.3f);
  Step();
  EXPECT_TRUE(Board(*enemy).GetBool("dodged"));
  Step();
  EXPECT_FALSE(Board(*enemy).GetBool("dodged"));
  // The strike after a dodge misses, and so does every one until the next wind-up.
  enemy->Attack(*hero, 1, K::Slight, 0);
  enemy->Attack(*hero, 1, K::Slight, 0);
  EXPECT_TRUE(hero->hits.empty());
  // The next wind-up ends the miss, and the same strike that failed twice now lands.
  enemy->BeginAttack();
  enemy->Attack(*hero, 1, K::Slight, 0);
  EXPECT_EQ(hero->hits.size(), 1u);
}

TEST_F(EnemyBoardTest, TheTargetPropertyReadsAndWritesTheEnemysTarget) {
  // "home" is bound to a property, so it reads the enemy's starting place although no task ever
  // wrote it.
  EXPECT_EQ(Board(*enemy).GetVec3("home"), (eng::Vec3{0, 0, 1.5f}));
  const int slot = Board(*enemy).Find("target");
  eng::bt::Value v;
  v.object = hero->handle();
  // Writing the slot reaches through to the enemy's own target, with no call to SetTarget; the
  // value carries a handle and not a pointer.
  Board(*enemy).Write(slot, v);
  EXPECT_EQ(enemy->target.Get(), hero);
  EXPECT_EQ(Board(*enemy).Read(slot).object, hero->handle());
}

TEST_F(EnemyBoardTest, StrikeEventsHitWithinReachAndABadTextStrikesNothing) {
  enemy->SetTarget(hero);
  // Fixes the random share of the damage at a tenth, so the total can be checked exactly.
  random().ScriptFloats({0.1f});
  // The first digit is the kind and the rest the damage factor: "31.5" is kind 3, Strong, at 1.5.
  // That gives 10 x 1.5 = 15, then 16.5 with the tenth, cut to 16.
  eng::Operations::Call(*enemy, *eng::Operations::Find(*enemy, "Attack"), std::string("31.5"));
  ASSERT_EQ(hero->hits.size(), 1u);
  EXPECT_EQ(hero->hits[0]->damage, 16) << "10 x 1.5, a tenth more, truncated";
  EXPECT_EQ(hero->hits[0]->knockBackType, K::Strong);
  // Each text is refused whole and logs one error, hence three errors and still a single hit. A
  // decimal comma is refused too, not read as 31.
  for (const char* bad : {"31,5", "", "9x"}) {
    world().CallOperation(enemy->gameObject(), "Attack", std::string(bad));
  }
  EXPECT_EQ(hero->hits.size(), 1u);
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 3u);
  // Out of reach (2 m by default): a miss.
  enemy->transform().SetPosition({0, 0, 2.5f});
  // This text is well formed, so the distance is what makes it miss.
  world().CallOperation(enemy->gameObject(), "Attack", std::string("11"));
  EXPECT_EQ(hero->hits.size(), 1u);
}

TEST_F(EnemyBoardTest, AReactionOrADestroyMidWindUpWithdrawsTheAlert) {
  enemy->SetTarget(hero);
  enemy->BeginAttack();
  EXPECT_EQ(hero->alerts, 1);
  // The hit breaks off the wind-up, so the enemy itself takes the alert back; the hero did
  // nothing.
  enemy->Hit(From(*hero, 1, K::Slight));
  EXPECT_EQ(hero->alerts, 0);
  EnemyBase& other = Make("other", {1, 0, 0});
  Step();
  other.SetTarget(hero);
  other.BeginAttack();
  EXPECT_EQ(hero->alerts, 1);
  // Destroyed while its alert is still raised; without the withdrawal the hero would stay warned
  // of an attacker that no longer exists.
  world().Destroy(other.gameObject());
  Step();
  EXPECT_EQ(hero->alerts, 0);
}

TEST_F(EnemyBoardTest, TheTargetIsKeptWithinThirtyMetresAndSoughtOnTheDetectionLayers) {
  constexpr int kCharacters = 8;
  // Gives an object what the search needs to find it: the searched layer and a collider.
  const auto body = [&](eng::GameObject& o) {
    o.SetLayer(kCharacters);
    o.AddComponent<eng::BoxCollider>();
  };
  body(hero->gameObject());
  eng::GameObject& wall = CreateObject("wall");  // on the layer, but nobody's body
  wall.transform().SetPosition({0, 0, 3});
  body(wall);
  // Stands 1 m from the enemy, nearer than the hero at 1.5 m, so a search that took the nearest
  // body without asking its group would pick the ally.
  Hero& ally = MakeHero("ally", {0, 0, 2.5f}, 1);
  body(ally.gameObject());
  enemy->targetDetectionLayer = eng::LayerMask(1 << kCharacters);
  Step();
  // No one called SetTarget; the search alone found the hero.
  EXPECT_EQ(enemy->target.Get(), hero) << "the wall and the ally are passed over";

  struct Case {
    float heroZ;
    bool heroDead;
    bool targeted;
  };
  // 1.5 m from the enemy's own place; a body just past 30 m still touches the search sphere.
  const Case cases[] = {{31, false, true},
                        {33, false, false},
                        {20, false, true},
                        {20, true, true},  // a dead target is sought again, and found again
                        {-60, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heroZ) + (c.heroDead ? " dead" : ""));
    hero->transform().SetPosition({0, 0, c.heroZ});
    hero->health->health = c.heroDead ? 0 : 100;
    // Two frames leave room for letting a target go and then searching anew.
    Step(2);
    EXPECT_EQ(enemy->target.Get() == hero, c.targeted);
  }
  // Out of reach the target is let go; back within 30 m it is found again.
  hero->transform().SetPosition({0, 0, 10});
  // The last row left the enemy without a target, so having one now, at 8.5 m, comes from a new
  // search.
  hero->health->health = 100;
  Step(2);
  EXPECT_EQ(enemy->target.Get(), hero);
}

}  // namespace
}  // namespace game

SF_REGISTER(game::Hero, "Test.BoardHero", SF_BASES(game::Damageble));
