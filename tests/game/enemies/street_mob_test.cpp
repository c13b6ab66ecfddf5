// The thug as he ships, run by the street mob's graph against a hero stand-in standing in his
// reach: the wind-up with its alert, the blow his clip lands, and what cuts a wind-up short. And
// the parts of the enemy base that only show on a whole body: its bodies, its marker, its shock
// effect, its voice and its turning.
#include <gtest/gtest.h>

#include "engine/anim/animation_player.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_base.h"
#include "game/ui/menu/cash_item_world.h"
#include "tests/game/enemies/armed_mob_fixture.h"

namespace game {
namespace {

using K = KnockBackType;

class StreetMobTest : public test::ArmedMobFixture {
 protected:
  // Facing the hero at the origin; not started until the next step.
  EnemyBase& Thug(const eng::Vec3& at = {0, 0, 1.2f}) {
    const eng::Quat facing = eng::Quat::LookRotation(eng::Vec3{-at.x, 0, -at.z});
    eng::GameObject* o = eng::Templates::Instantiate(world(), "Thug", at, facing);
    EXPECT_NE(o, nullptr);
    return *o->GetComponent<EnemyBase>();
  }
  EnemyBase& QuietThug(const eng::Vec3& at) {
    EnemyBase& e = Thug(at);
    e.GetComponent<eng::bt::BehaviourTreeOwner>()->SetEnabled(false);
    Step();
    return e;
  }
  HitInfoPtr FromHero(EnemyBase& e, int damage, K kind) {
    return MakeHit(&hero->transform(), &e.transform(), damage, kind);
  }
  bool MarkerShown(const EnemyBase& e) const {
    const eng::GameObject* marker = e.alertMarker();
    return marker && marker->activeInHierarchy();
  }
  bool WoundUp() {
    return RunUntil([&] { return hero->alerts > 0; }, 240);
  }
};

TEST_F(StreetMobTest, HeWindsUpWithTheMarkerOverHisHeadThenHisClipLandsTheBlow) {
  EnemyBase& thug = Thug();
  ASSERT_TRUE(WoundUp());
  EXPECT_TRUE(MarkerShown(thug));
  EXPECT_EQ(hero->alerts, 1) << "one announcement per wind-up";
  ASSERT_TRUE(RunUntil([&] { return !hero->hits.empty(); }, 120));
  EXPECT_EQ(hero->alerts, 0) << "the blow withdraws it";
  EXPECT_FALSE(MarkerShown(thug));
  const HitInfo& blow = hero->hits.front();
  EXPECT_EQ(blow.knockBackType, K::Slight);
  EXPECT_GE(blow.damage, 5);  // 6 give or take a tenth
  EXPECT_LE(blow.damage, 6);
  EXPECT_EQ(blow.source.Get(), &thug.transform());
}

// A reaction, a dodge or his death cuts the wind-up short: the announcement is withdrawn at once
// and no blow lands.
TEST_F(StreetMobTest, WhatCutsAWindUpShortWithdrawsTheAlertAndLandsNothing) {
  enum class Cut { Reaction, Dodge, Death };
  struct Case {
    Cut cut;
    const char* name;
  };
  const Case cases[] = {
      {Cut::Reaction, "a punch"}, {Cut::Dodge, "a dodge"}, {Cut::Death, "a killing punch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyBase& thug = Thug();
    const eng::ObjectHandle body = thug.gameObject().handle();
    ASSERT_TRUE(WoundUp());
    switch (c.cut) {
      case Cut::Reaction:
        thug.Hit(FromHero(thug, 1, K::Slight));
        break;
      case Cut::Dodge:
        HeroDodges();
        break;
      case Cut::Death:
        thug.Hit(FromHero(thug, 1000, K::Slight));
        break;
    }
    Step();
    EXPECT_EQ(hero->alerts, 0);
    StepSeconds(1);
    EXPECT_TRUE(hero->hits.empty());
    if (c.cut == Cut::Death) {
      StepSeconds(1);
      EXPECT_EQ(eng::SlotTable::Resolve(body), nullptr) << "removed once he has fallen";
    } else {
      world().Destroy(thug.gameObject());
      Step();
    }
    EXPECT_EQ(hero->alerts, 0);
    hero->hits.clear();
  }
}

// Knocked out, he goes down and stays down until he is taken away: his head near the ground, not
// standing with his arms out.
TEST_F(StreetMobTest, AKnockedOutThugLiesOnTheGroundUntilHeIsRemoved) {
  EnemyBase& thug = QuietThug({0, 0, 3});
  thug.GetComponent<eng::bt::BehaviourTreeOwner>()->SetEnabled(true);
  Step();
  const eng::ObjectHandle body = thug.gameObject().handle();
  const eng::Transform* head = thug.selectedSkin->GetBoneTransform(eng::HumanBone::Head);
  ASSERT_NE(head, nullptr);
  const float standing = head->position().y - thug.transform().position().y;
  EXPECT_GT(standing, 1.4f);
  thug.Hit(FromHero(thug, 1000, K::Slight));
  StepSeconds(0.8f);
  ASSERT_NE(eng::SlotTable::Resolve(body), nullptr);
  const float lying = head->position().y - thug.transform().position().y;
  EXPECT_LT(lying, 0.6f) << "standing height " << standing;
  StepSeconds(1);
  EXPECT_EQ(eng::SlotTable::Resolve(body), nullptr);
}

TEST_F(StreetMobTest, AThugRemovedMidWindUpWithdrawsHisAlert) {
  EnemyBase& thug = Thug();
  ASSERT_TRUE(WoundUp());
  world().Destroy(thug.gameObject());
  Step();
  EXPECT_EQ(hero->alerts, 0);
}

TEST_F(StreetMobTest, HeWearsOneOfHisBodiesDrawnAtRandom) {
  for (int pick : {0, 1}) {
    SCOPED_TRACE(pick);
    random().ScriptInts({pick});
    EnemyBase& thug = QuietThug({0, 0, 6});
    ASSERT_EQ(thug.skins.size(), 2u);
    EXPECT_EQ(thug.selectedSkin.Get(), thug.skins[static_cast<std::size_t>(pick)].Get());
    for (std::size_t i = 0; i < thug.skins.size(); ++i) {
      EXPECT_EQ(thug.skins[i]->gameObject().activeSelf(), static_cast<int>(i) == pick);
    }
    EXPECT_EQ(thug.GetComponent<eng::AnimationPlayer>()->animator(), thug.selectedSkin.Get());
    const eng::GameObject* marker = thug.alertMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform().parent(),
              thug.selectedSkin->GetBoneTransform(eng::HumanBone::Head));
    world().Destroy(thug.gameObject());
    Step();
  }
}

TEST_F(StreetMobTest, HisLevelLabelSaysHisLevel) {
  EnemyBase& thug = Thug({0, 0, 6});
  eng::GameObject& label = CreateObject("label", &thug.gameObject());
  thug.lvLabel = &label.AddComponent<eng::Text>();
  thug.level = 3;
  Step();
  EXPECT_EQ(thug.lvLabel->text(), "lv. 3");
}

TEST_F(StreetMobTest, TheShockEffectShowsWhileElectrocutedAndGoesWithTheStack) {
  EnemyBase& thug = QuietThug({0, 0, 12});
  thug.Hit(FromHero(thug, 0, K::Electrocuted));
  ASSERT_NE(thug.shockEffect.Get(), nullptr);
  EXPECT_EQ(thug.shockEffect->transform().parent(), &thug.transform());
  thug.Hit(FromHero(thug, 0, K::Electrocuted));
  StepSeconds(5.9f);
  EXPECT_NE(thug.shockEffect.Get(), nullptr) << "each shock restarts the six seconds";
  StepSeconds(0.2f);
  EXPECT_EQ(thug.shockEffect.Get(), nullptr);
}

TEST_F(StreetMobTest, OneHitInThreeGetsAGruntAndAMutedGameGetsNone) {
  struct Case {
    bool muted;
    std::vector<int> draws;  // the one-in-three draw, then the clip
    int grunts;
    int oofs;
  };
  const Case cases[] = {
      {false, {0, 0}, 1, 0}, {false, {0, 1}, 0, 1}, {false, {2}, 0, 0}, {true, {}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.draws) + (c.muted ? " muted" : ""));
    // Beyond ten metres: the hit draws nothing to turn him to the hero.
    EnemyBase& thug = QuietThug({0, 0, 12});
    save->sfxMute = c.muted;
    const int grunts = SoundsPlayed("ThugGrunt");
    const int oofs = SoundsPlayed("ThugOof");
    random().ScriptInts(c.draws);
    thug.Hit(FromHero(thug, 1, K::None));
    EXPECT_EQ(random().ScriptedIntsLeft(), 0u) << "no other draw";
    Step();
    EXPECT_EQ(SoundsPlayed("ThugGrunt") - grunts, c.grunts);
    EXPECT_EQ(SoundsPlayed("ThugOof") - oofs, c.oofs);
    world().Destroy(thug.gameObject());
    Step();
  }
}

TEST_F(StreetMobTest, HeTurnsToHisTargetUnlessToldNotTo) {
  for (bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "told not to turn" : "turning");
    EnemyBase& thug = QuietThug({6, 3, 0});
    thug.transform().SetRotation(eng::Quat::LookRotation({1, 0, 0}));  // his back to the hero
    thug.SetTarget(hero);
    thug.StopRotating(stopped);
    StepSeconds(1);
    const eng::Vec3 facing = thug.transform().forward();
    if (stopped) {
      EXPECT_NEAR(facing.x, 1, 1e-4f);
    } else {
      EXPECT_NEAR(facing.x, -1, 1e-3f) << "toward the hero, level whatever his height";
      EXPECT_NEAR(facing.y, 0, 1e-4f);
    }
    world().Destroy(thug.gameObject());
    Step();
  }
}

TEST_F(StreetMobTest, EveryShippedMobLeavesCashWhereHeFell) {
  for (const char* name : {"Thug", "MobHand", "MobClub", "MobPistol", "MobRifle"}) {
    SCOPED_TRACE(name);
    eng::GameObject* mob =
        eng::Templates::Instantiate(world(), name, {3, 0, 4}, eng::Quat::identity);
    ASSERT_NE(mob, nullptr);
    Step();
    auto* body = mob->GetComponent<Damageble>();
    ASSERT_NE(body, nullptr);
    body->Hit(MakeHit(&hero->transform(), &mob->transform(), 100000, K::Slight));
    Step(20);  // a third of a second: nothing yet
    EXPECT_EQ(world().FindFirstOfType<CashItemWorld>(), nullptr);
    Step(40);
    CashItemWorld* cash = world().FindFirstOfType<CashItemWorld>();
    ASSERT_NE(cash, nullptr);
    EXPECT_GE(cash->cashAmount, 10);
    EXPECT_LE(cash->cashAmount, 30);
    EXPECT_TRUE(cash->oneTime);
    // Where the body lies when the cash comes, not where the blow found it.
    EXPECT_LT(eng::Vec3::Distance(cash->transform().position(), mob->transform().position()), 0.5f);
    world().Destroy(cash->gameObject());
    world().Destroy(*mob);
    Step();
  }
}

}  // namespace
}  // namespace game
