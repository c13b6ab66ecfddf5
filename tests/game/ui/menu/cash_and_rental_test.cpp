// Cash in the city and skin rental: an enemy's drop over its whole range and only when the body
// is still there, pickups that pay once and come back after their cooldown, and the rental's
// countdown, its end (back to the first hero model, also mid-swing) and its early end when the
// player chooses another skin.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/ui/menu/cash_drop.h"
#include "game/ui/menu/cash_item_world.h"
#include "game/ui/menu/renting_manager.h"
#include "tests/game/ui/menu/skin_hero_fixture.h"

namespace game::test {
namespace {

class CashAndRentalTest : public SkinHeroFixture {
 protected:
  void SetUp() override {
    SkinHeroFixture::SetUp();
    root->SetTag("Player");
    heroCollider = &root->AddComponent<eng::BoxCollider>();
  }

  // An enemy-like body with a cash drop of that range; die is set first, as a group does.
  CashDrop& Body(int min, int max) {
    eng::GameObject& body = CreateObject("Body");
    body.transform().SetPosition({3, 0, 4});
    Damageble& d = body.AddComponent<Damageble>();
    d.die = [this](Damageble&) { ++groupHeard; };
    CashDrop& drop = body.AddComponent<CashDrop>();
    drop.cashPrefab = eng::TemplateRef("CashPickup");
    drop.cashAmountMin = min;
    drop.cashAmountMax = max;
    Step();
    return drop;
  }
  static void Kill(CashDrop& drop) {
    Damageble& d = *drop.damageble.Get();
    d.die(d);
  }
  eng::BoxCollider* heroCollider = nullptr;
  int groupHeard = 0;
};

TEST_F(CashAndRentalTest, DropsCoverTheWholeRangeAndComeOnlyFromABodyStillThere) {
  std::set<int> amounts;
  for (int death = 0; death < 300; ++death) {
    CashDrop& drop = Body(10, 20);
    Kill(drop);
    StepSeconds(0.75f);
    CashItemWorld* cash = world().FindFirstOfType<CashItemWorld>();
    ASSERT_NE(cash, nullptr) << death;
    EXPECT_TRUE(cash->oneTime);
    EXPECT_EQ(cash->transform().position(), (eng::Vec3{3, 0, 4}));
    amounts.insert(cash->cashAmount);
    world().DestroyImmediate(cash->gameObject());
    world().DestroyImmediate(drop.gameObject());
  }
  EXPECT_EQ(groupHeard, 300);  // the group still hears every death
  EXPECT_EQ(*amounts.begin(), 10);
  EXPECT_EQ(*amounts.rbegin(), 20);  // both ends of the range are drawn
  EXPECT_EQ(amounts.size(), 11u);

  CashDrop& gone = Body(10, 20);
  Kill(gone);
  StepSeconds(0.5f);
  gone.gameObject().SetActive(false);  // switched off within the wait: nothing drops
  StepSeconds(0.5f);
  EXPECT_EQ(world().FindFirstOfType<CashItemWorld>(), nullptr);
  CashDrop& bad = Body(20, 10);
  EXPECT_NE(bad.FieldProblem(), "");
}

TEST_F(CashAndRentalTest, APickupPaysOnceAndAReusableOneComesBackAfterItsCooldown) {
  eng::GameObject& object = CreateObject("Pickup");
  CashItemWorld& pickup = object.AddComponent<CashItemWorld>();
  pickup.cashAmount = 25;
  pickup.cooldown = 2;
  eng::GameObject& look = CreateObject("Visual", &object);
  pickup.visual = &look;
  eng::GameObject& other = CreateObject("Passer-by");
  eng::BoxCollider& stranger = other.AddComponent<eng::BoxCollider>();
  struct Step_ {
    float waitBefore;
    bool byHero;
    int cash;
    bool shown;
  };
  const Step_ steps[] = {
      {0, false, 0, true},                               // only the hero collects
      {0, true, 25, false},    {0.5f, true, 25, false},  // touched again during the cooldown
      {1.6f, false, 25, true},                           // back after 2 s
      {0, true, 50, false},
  };
  for (const Step_& s : steps) {
    StepSeconds(s.waitBefore);
    pickup.OnTriggerEnter(s.byHero ? static_cast<eng::Collider&>(*heroCollider) : stranger);
    EXPECT_EQ(user->cash(), s.cash);
    EXPECT_EQ(look.activeSelf(), s.shown);
  }
  pickup.oneTime = true;
  StepSeconds(2.1f);
  pickup.OnTriggerEnter(*heroCollider);
  Step();
  EXPECT_EQ(user->cash(), 75);
  EXPECT_EQ(world().FindFirstOfType<CashItemWorld>(), nullptr);
}

class RentalTest : public SkinHeroFixture {
 protected:
  void SetUp() override {
    SkinHeroFixture::SetUp();
    display = &CreateObject("Countdown", canvas);
    display->SetActive(false);
    text = &CreateObject("Timer", display).AddComponent<eng::Text>();
    renting = &user->gameObject().AddComponent<RentingManager>();
    renting->skinRentTime = 300;
    renting->timer = text;
  }
  void Rent(int model) {
    ASSERT_TRUE(pm->ChangeSkin(&SkinOf(model), true));
    renting->RentSkin(SkinOf(model));
  }

  eng::GameObject* display = nullptr;
  eng::Text* text = nullptr;
  RentingManager* renting = nullptr;
};

TEST_F(RentalTest, TheCountdownShowsMinutesAndSecondsAndStandsStillWhilePaused) {
  Rent(2);
  EXPECT_TRUE(display->activeSelf());
  Step();
  EXPECT_EQ(text->text(), "05:00");
  StepSeconds(1.0f);
  EXPECT_EQ(text->text(), "04:59");
  time->pause = true;  // a menu or panel over the game
  Step();
  const float held = renting->currentRentTime;
  StepSeconds(5.0f);
  EXPECT_EQ(renting->currentRentTime, held);
  EXPECT_EQ(text->text(), "04:58");
  time->pause = false;
  StepSeconds(59.5f);  // and runs on from where it stood
  EXPECT_EQ(text->text(), "03:59");
}

TEST_F(RentalTest, WhenTimeRunsOutTheHeroWearsTheFirstModelInAnyState) {
  struct Case {
    bool swinging;
    int respawns;
  };
  const Case cases[] = {{false, 0}, {true, 1}};  // mid-swing he is put back on his feet first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swinging);
    spawner->respawns = 0;
    renting->skinRentTime = 2;
    Rent(3);
    if (c.swinging) Swing();
    StepSeconds(1.9f);
    EXPECT_EQ(WornModel(), 3);
    StepSeconds(0.2f);
    EXPECT_EQ(WornModel(), 0);
    EXPECT_FALSE(renting->renting);
    EXPECT_FALSE(display->activeSelf());
    EXPECT_EQ(spawner->respawns, c.respawns);
    Run();
  }
}

TEST_F(RentalTest, ChoosingAnotherSkinEndsTheRentalAndKeepsTheChoice) {
  Rent(2);
  StepSeconds(1.0f);
  ASSERT_TRUE(pm->ChangeSkin(&SkinOf(1), false));
  Step();
  EXPECT_FALSE(renting->renting);
  EXPECT_FALSE(display->activeSelf());
  StepSeconds(400.0f);  // the rental's end passes by: the chosen skin stays
  EXPECT_EQ(WornModel(), 1);
}

}  // namespace
}  // namespace game::test
