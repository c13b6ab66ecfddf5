// The older mob class: its own hit entry (resistance, blocking, death, reactions to the graph),
// its strike at the hero (reach, dodges, the group's difficulty), its return home, its stacks,
// and being switched off and on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/layers.h"
#include "game/enemies/enemies_group.h"
#include "game/enemies/enemy.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_manager.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using K = KnockBackType;

// The root does nothing but wait for 100 seconds, longer than any test here steps, so the tree
// itself changes none of these variables. Apart from a test's own resets, what the board shows was
// written by the mob.
constexpr const char* kOlderMobGraph = R"({
  "name": "OlderMobTest", "agent": "Game.Enemy",
  "variables": [
    {"name": "hit", "type": "bool"}, {"name": "knockBackType", "type": "Game.KnockBackType"},
    {"name": "webbed", "type": "bool"}, {"name": "electrocuted", "type": "bool"},
    {"name": "dodged", "type": "bool"}, {"name": "attackCooldown", "type": "float"} ],
  "root": {"type": "Bt.Wait", "params": {"waitTime": 100}} })";

// The hero as the mob's strike finds him: it records the blows.
class StruckHero : public PlayerManager {
  SF_TYPE(StruckHero)
 public:
  std::vector<HitInfo> blows;
  // Keeps a copy of the hit, so the blow can still be read once the mob's pointer to it is gone.
  // It answers true without calling the base, so the hero's own damage rules stay out of these
  // tests.
  bool Hit(const HitInfoPtr& hit) override {
    blows.push_back(*hit);
    return true;
  }
};

// The mob hangs under the group and has to find it by itself: nothing here assigns enemiesGroup.
// It stands 1.5 along z from the group, near enough for its strikes to land on the hero where he
// starts.
class OlderMobTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    // The numbers matter to the tests: the mob must be on layer 9 after a switch-off and on layer
    // 10 once it is dead.
    eng::Layers::Set(world(), 9, "Enemy");
    eng::Layers::Set(world(), 10, "NoPhysicInteractions");
    graph_ = eng::bt::ParseGraph(world().data(), nlohmann::json::parse(kOlderMobGraph),
                                 "data/graphs/t.json");
    eng::GameObject& h = CreateObject("Hero");
    h.AddComponent<Health>();
    hero = &h.AddComponent<StruckHero>();
    groupObject = &CreateObject("Group");
    group = &groupObject->AddComponent<EnemiesGroup>();
    mobObject = &CreateObject("Mob", groupObject);
    mobObject->transform().SetLocalPosition({0, 0, 1.5f});
    life = &mobObject->AddComponent<Health>();
    life->maxHealth = life->health = 50;
    owner = &mobObject->AddComponent<eng::bt::BehaviourTreeOwner>();
    owner->SetGraph(*graph_);
    for (int i = 0; i < 3; ++i) {
      eng::GameObject& body = CreateObject("Body" + std::to_string(i), mobObject);
      bodies.push_back(&body.AddComponent<eng::Animator>());
    }
    mobObject->SetActive(false);  // filled first, as its template would be
    // Added while the object is off, so that its health and bodies are in place before it first
    // becomes active. The step after the activation then lets it start up before a test touches
    // it.
    mob = &mobObject->AddComponent<Enemy>();
    mob->health = life;
    for (eng::Animator* b : bodies) mob->skins.emplace_back(b);
    mobObject->SetActive(true);
    Step();
  }
  HitInfoPtr Blow(int damage, K kind) {
    return MakeHit(&hero->transform(), &mob->transform(), damage, kind);
  }
  eng::bt::Blackboard& Board() { return owner->blackboard(); }
  // Counts each body's own switch, not whether it is visible. A count of 0 with the mob's object
  // off therefore means the mob switched its bodies off itself, and that they are not merely
  // hidden by their parent.
  int ActiveBodies() const {
    int n = 0;
    for (const eng::Animator* b : bodies) n += b->gameObject().activeSelf() ? 1 : 0;
    return n;
  }

  // Held by the fixture because the owner is given the graph by reference in SetUp and goes on
  // running it during the test.
  std::unique_ptr<eng::bt::BehaviourGraph> graph_;
  StruckHero* hero = nullptr;
  eng::GameObject* groupObject = nullptr;
  EnemiesGroup* group = nullptr;
  eng::GameObject* mobObject = nullptr;
  Health* life = nullptr;
  eng::bt::BehaviourTreeOwner* owner = nullptr;
  std::vector<eng::Animator*> bodies;
  Enemy* mob = nullptr;
};

TEST(OlderMobResistTest, AResistingMobThatCannotBeStaggeredDropsTheWeakKinds) {
  struct Case {
    K in;
    bool resists;
    bool staggerable;
    K out;
  };
  // Only the two flags together, resisting and not staggerable, turn a kind into None, and Strong,
  // Webbed and Electrocuted pass even then. The last two rows change one flag each to show that
  // either change lets the weak kind through.
  const std::vector<Case> cases = {{K::Slight, true, false, K::None},
                                   {K::Medium, true, false, K::None},
                                   {K::Ultimate, true, false, K::None},
                                   {K::Inplace, true, false, K::None},
                                   {K::Strong, true, false, K::Strong},
                                   {K::Webbed, true, false, K::Webbed},
                                   {K::Electrocuted, true, false, K::Electrocuted},
                                   {K::Slight, true, true, K::Slight},
                                   {K::Medium, false, false, K::Medium}};
  for (const Case& c : cases) {
    EXPECT_EQ(Enemy::Resist(c.in, c.resists, c.staggerable), c.out)
        << static_cast<int>(c.in) << " resists " << c.resists << " staggerable " << c.staggerable;
  }
}

TEST_F(OlderMobTest, AHitCostsHealthAndTellsTheGraphTheReaction) {
  struct Case {
    K in;
    bool reacts;
    bool targetable;
  };
  // The mob keeps its default resistance here, which drops Slight and Ultimate. Such a hit still
  // returns true and costs its 5 health, but the graph hears nothing. Strong gets through, sets
  // "hit" and stops the mob being a target.
  const std::vector<Case> cases = {{K::Slight, false, true},
                                   {K::Ultimate, false, true},
                                   {K::Strong, true, false},
                                   {K::None, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.in));
    // One mob serves all the cases, so the flag, the targeting and the health are put back first.
    // Without this the None row would still see what the Strong row left behind.
    Board().SetBool("hit", false);
    mob->canBeTarget = true;
    life->health = 50;
    EXPECT_TRUE(mob->Hit(Blow(5, c.in)));
    EXPECT_EQ(life->health, 45);
    EXPECT_EQ(Board().GetBool("hit"), c.reacts);
    if (c.reacts) {
      EXPECT_EQ(Board().GetEnum<K>("knockBackType"), c.in);
    }
    EXPECT_EQ(mob->canBeTarget, c.targetable);
  }
}

TEST_F(OlderMobTest, BlockingKeepsHealthAndTheKillingBlowLaysTheMobOutOfPlay) {
  mob->isBlocking = true;
  EXPECT_TRUE(mob->Hit(Blow(20, K::Strong)));
  EXPECT_EQ(life->health, 50);
  mob->isBlocking = false;
  // Lets the Slight kind past the resistance, so the Strong read below must come from the death
  // and not from the blow's own kind. The 60 damage exceeds the 50 health left untouched by the
  // blocked hit.
  mob->canBeStagger = true;
  EXPECT_TRUE(mob->Hit(Blow(60, K::Slight)));
  EXPECT_TRUE(mob->IsDead());
  EXPECT_EQ(Board().GetEnum<K>("knockBackType"), K::Strong) << "death plays the heavy fall";
  EXPECT_FALSE(mob->canBeTarget);
  EXPECT_EQ(mobObject->layer(), 10);
  EXPECT_FALSE(mob->Hit(Blow(5, K::Slight))) << "the dead take no hits";
}

TEST_F(OlderMobTest, TheStrikeLandsInReachUnlessDodgedAndDoublesFromDifficultyFour) {
  struct Case {
    int difficulty;
    int dealt;
  };
  // The doubling is a step, not a slope: difficulty 3 deals the plain 10 and difficulty 4 already
  // deals 20.
  for (const Case c : {Case{3, 10}, Case{4, 20}}) {
    SCOPED_TRACE(c.difficulty);
    hero->blows.clear();
    group->difficultyScale = c.difficulty;
    mob->AlertAttack(&hero->transform(), true);
    mob->Attack(&hero->transform(), K::Medium);
    ASSERT_EQ(hero->blows.size(), 1u);
    EXPECT_EQ(hero->blows[0].damage, c.dealt);
    EXPECT_EQ(hero->blows[0].knockBackType, K::Medium);
    EXPECT_EQ(hero->blows[0].source.Get(), &mob->transform());
  }
}

TEST_F(OlderMobTest, ADodgeMakesTheStrikesMissUntilTheNextWindUp) {
  // A dodge is noted twice, with different lifetimes. The board's flag is gone after two frames,
  // while the mob's own dodged member outlasts both missed strikes and is cleared by the next
  // AlertAttack, after which a strike lands again.
  mob->PlayerDodged(&hero->transform());
  EXPECT_TRUE(Board().GetBool("dodged"));
  EXPECT_FLOAT_EQ(Board().GetFloat("attackCooldown"), Enemy::kDodgedAttackCooldown);
  mob->Attack(&hero->transform(), K::Slight);
  mob->Attack(&hero->transform(), K::Slight);
  EXPECT_TRUE(hero->blows.empty());
  EXPECT_TRUE(mob->dodged);
  Step(2);
  EXPECT_FALSE(Board().GetBool("dodged")) << "the graph's flag stands for two frames";
  mob->AlertAttack(&hero->transform(), true);
  mob->Attack(&hero->transform(), K::Slight);
  EXPECT_EQ(hero->blows.size(), 1u);
}

TEST_F(OlderMobTest, AStrikeOutOfReachMissesAndClearsTheDodge) {
  mob->dodged = true;
  // With the mob at z 1.5 this leaves 8.5 between them. A miss by distance uses up the dodge,
  // unlike a strike within reach, which misses because of it and leaves it standing.
  hero->transform().SetPosition({0, 0, 10});
  mob->Attack(&hero->transform(), K::Slight);
  EXPECT_TRUE(hero->blows.empty());
  EXPECT_FALSE(mob->dodged);
}

TEST_F(OlderMobTest, AStrikeWithoutAWindUpOrAHeroDoesNotFail) {
  mob->Attack(&hero->transform(), K::Slight);  // never alerted: no marker made yet
  EXPECT_EQ(hero->blows.size(), 1u);
  // With no target neither call may crash or add a blow, so the count stays at the one from the
  // strike above.
  mob->Attack(nullptr, K::Slight);
  mob->AlertAttack(nullptr, true);
  EXPECT_EQ(hero->blows.size(), 1u);
}

TEST_F(OlderMobTest, AMobHeldFarFromHomeForOverThreeSecondsIsPutBack) {
  SetFrameDelta(0.1f);
  struct Case {
    float height;
    bool putBack;
  };
  for (const Case c : {Case{6, true}, Case{-6, true}, Case{5, false}}) {
    SCOPED_TRACE(c.height);
    // The 1 on x and z makes the return visible on those axes too. The second case also needs the
    // clock to have started again after the first return, or the mob would be home before its
    // thirtieth step.
    mobObject->transform().SetLocalPosition({1, c.height, 1});
    Step(30);  // three seconds: not yet over
    EXPECT_FLOAT_EQ(mobObject->transform().localPosition().y, c.height);
    Step(2);
    EXPECT_EQ(mobObject->transform().localPosition() == eng::Vec3{}, c.putBack);
  }
}

TEST_F(OlderMobTest, WebAndShockStacksClearFourSecondsAfterTheLastHit) {
  SetFrameDelta(0.1f);
  // The web takes hold at the fourth hit: three leave the flag down, the next raises it and asks
  // for the Inplace reaction. A single shock is enough for its flag. The blows carry no damage, so
  // the mob cannot die of them.
  for (int i = 0; i < 3; ++i) mob->Hit(Blow(0, K::Webbed));
  EXPECT_FALSE(Board().GetBool("webbed"));
  mob->Hit(Blow(0, K::Webbed));
  EXPECT_TRUE(Board().GetBool("webbed"));
  EXPECT_EQ(Board().GetEnum<K>("knockBackType"), K::Inplace);
  mob->Hit(Blow(0, K::Electrocuted));
  EXPECT_TRUE(Board().GetBool("electrocuted"));
  // 38 frames of 0.1 make 3.8 seconds, with the stack still whole; three more make 4.1, past the
  // four seconds, and both stacks and flags are gone.
  Step(38);
  EXPECT_EQ(mob->webHitted, 4);
  Step(3);
  EXPECT_EQ(mob->webHitted, 0);
  EXPECT_EQ(mob->shockHitted, 0);
  EXPECT_FALSE(Board().GetBool("webbed"));
  EXPECT_FALSE(Board().GetBool("electrocuted"));
}

TEST_F(OlderMobTest, SwitchingOffPutsTheMobBackAndSwitchingOnPicksABody) {
  EXPECT_EQ(ActiveBodies(), 1);
  EXPECT_EQ(mob->enemiesGroup.Get(), group);
  // Spoils as much state as possible before the switch-off: a wind-up, a heavy hit that leaves 5
  // of 50 health, a dodge, the active flag and a position away from home. Each check below then
  // shows something really being put back.
  mob->AlertAttack(&hero->transform(), true);
  mob->Hit(Blow(45, K::Strong));
  mob->dodged = true;
  mob->SetActive(true);
  mobObject->transform().SetLocalPosition({3, 0, 3});
  mobObject->SetActive(false);
  EXPECT_EQ(life->health, 50);
  EXPECT_TRUE(mob->canBeTarget);
  EXPECT_FALSE(mob->dodged);
  EXPECT_FALSE(mob->active);
  EXPECT_EQ(mobObject->transform().localPosition(), eng::Vec3{});
  EXPECT_EQ(mobObject->layer(), 9);
  EXPECT_EQ(ActiveBodies(), 0);
  EXPECT_FALSE(Board().GetBool("hit"));
  EXPECT_FLOAT_EQ(Board().GetFloat("attackCooldown"), Enemy::kResetAttackCooldown);
  EXPECT_TRUE(owner->paused());
  // Set while the mob is off, so the 50 expected below can only come from switching on and not
  // from the earlier switch-off.
  life->health = 7;
  random().ScriptInts({2});
  mobObject->SetActive(true);
  EXPECT_EQ(mob->selectedSkin.Get(), bodies[2]);
  EXPECT_EQ(ActiveBodies(), 1);
  EXPECT_EQ(life->health, 50) << "inside a group the mob comes back whole";
  mob->SetEnabled(false);
  EXPECT_FALSE(mobObject->activeSelf()) << "switched off alone, it takes its object out";
}

}  // namespace
}  // namespace game
// Stands outside the namespaces, hence the full names. It goes with the SF_TYPE in the class and
// names PlayerManager as the base.
SF_REGISTER(game::StruckHero, "Test.StruckHero", SF_BASES(game::PlayerManager));
