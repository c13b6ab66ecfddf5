// The boss bars: shown while the boss is nearer the camera than 50 m, once, with its name and
// level, and taken down when it leaves, dies or is removed.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "game/enemies/bosses/register_boss_health_bar.h"
#include "game/enemies/bosses/reva_voz.h"
#include "game/enemies/bosses/zavoz.h"
#include "game/enemies/bosses/zedav_odi.h"
#include "tests/game/bosses/boss_fixture.h"

namespace game::test {
namespace {

class BossBarTest : public BossFixture {
 protected:
  // Gives the text of the first bar that belongs to this health, or an empty string when there is
  // none. Entries whose bar has already gone are stepped over.
  std::string Label(const Health& h) const {
    for (const auto& bar : bars->bossHealthList) {
      if (bar && bar->unit.Get() == &h) return bar->unitName->text();
    }
    return "";
  }
};

// Runs each test below once for each boss kind, as the bar has to behave the same for all three.
class BossBarKinds : public BossBarTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The name is set through the concrete type before the boss is handed back as an EnemyBase, and
  // is also returned through the argument so that the label can be checked.
  EnemyBase& MakeBoss(const eng::Vec3& at, std::string& name) {
    const std::string kind = GetParam();
    EnemyBase* boss = nullptr;
    if (kind == "ZedavOdi") {
      auto& b = AddBoss<ZedavOdi>(at);
      b.bossName = name = "Zedav Odi";
      boss = &b;
    } else if (kind == "Zavoz") {
      auto& b = AddBoss<Zavoz>(at);
      b.bossName = name = "Zavoz";
      boss = &b;
    } else {
      auto& b = AddBoss<RevaVoz>(at);
      b.bossName = name = "Reva Voz";
      boss = &b;
    }
    // Set before the first step, so the level is in place when the bar is registered and its label
    // made.
    boss->level = 3;
    return *boss;
  }
};

// The limit is strict: 49 m shows the bar and exactly 50 m takes it down. Coming back must
// register anew, so leaving has to reset the registered state and not just hide the bar.
TEST_P(BossBarKinds, ShownOnceAt49MetresGoneAt50AndBackAgain) {
  std::string name;
  EnemyBase& boss = MakeBoss({0, 0, 49}, name);
  Step();
  const Health& h = *boss.health.Get();
  EXPECT_EQ(bars->CountOf(h), 1);
  EXPECT_EQ(Label(h), name + " lv. 3");
  Step(3);
  EXPECT_EQ(bars->CountOf(h), 1) << "registered once, not every frame";
  boss.transform().SetPosition({0, 0, 50});
  Step();
  EXPECT_EQ(bars->CountOf(h), 0);
  EXPECT_TRUE(bars->bossHealthList.empty());
  boss.transform().SetPosition({0, 0, 49});
  Step();
  EXPECT_EQ(bars->CountOf(h), 1);
}

TEST_P(BossBarKinds, DeathTakesTheBarDownForGood) {
  std::string name;
  EnemyBase& boss = MakeBoss({0, 0, 10}, name);
  Step();
  ASSERT_EQ(bars->CountOf(*boss.health.Get()), 1);
  // Far more than the 300 health the fixture gives a boss, so one hit kills. The boss stays 10 m
  // away, where a live one would be registered again on the next step.
  boss.Hit(MakeHit(&root->transform(), &boss.transform(), 1000, KnockBackType::Slight));
  Step(3);
  EXPECT_EQ(bars->CountOf(*boss.health.Get()), 0) << "a dead boss near the camera shows no bar";
}

TEST_P(BossBarKinds, RemovalTakesTheBarWithIt) {
  std::string name;
  EnemyBase& boss = MakeBoss({0, 0, 10}, name);
  Step();
  ASSERT_EQ(bars->bossHealthList.size(), 1u);
  eng::GameObject* bar = &bars->bossHealthList.front()->gameObject();
  // The reference reads as empty once the object is destroyed, so it can be tested after the step,
  // when the raw pointer must no longer be used.
  const eng::Ref<eng::GameObject> barRef = bar;
  world().Destroy(boss.gameObject());
  Step();
  EXPECT_TRUE(bars->bossHealthList.empty());
  EXPECT_FALSE(barRef) << "the bar's object went with it";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossBarKinds, ::testing::Values("ZedavOdi", "Zavoz", "RevaVoz"));

TEST_F(BossBarTest, WithoutACameraNothingIsRegistered) {
  world().Destroy(camera->gameObject());
  // The step lets the camera's removal take effect before the boss exists, so the boss never sees
  // a camera.
  Step();
  ZedavOdi& boss = AddBoss<ZedavOdi>({0, 0, 5});
  Step(2);
  // The boss must stay unregistered, not marked as done, or it would get no bar when a camera
  // turned up later.
  EXPECT_FALSE(boss.healthRegistered);
  EXPECT_TRUE(bars->bossHealthList.empty());
}

// No step runs before the check, so the body radius has to be in place by the time AddBoss
// returns.
TEST_F(BossBarTest, TheSlammerIsWiderWhateverItWasGiven) {
  RevaVoz& boss = AddBoss<RevaVoz>({0, 0, 5});
  EXPECT_FLOAT_EQ(boss.radius, RevaVoz::kBodyRadius);
}

// A character that is no boss, registered by its own component.
class RegisteredCharacter : public BossBarTest {
 protected:
  // Builds the least such a character needs: health, a level to show, and an overhead canvas on a
  // child. The canvas is not assigned to the component, which has to find it for itself.
  RegisterBossHealthBar& Character(const eng::Vec3& at) {
    eng::GameObject& o = CreateObject("ally");
    o.transform().SetPosition(at);
    Health& h = o.AddComponent<Health>();
    h.maxHealth = h.health = 50;
    Damageble& d = o.AddComponent<Damageble>();
    d.health = &h;
    d.level = 7;
    eng::GameObject& overhead = CreateObject("overhead", &o);
    overhead.AddComponent<eng::Canvas>();
    RegisterBossHealthBar& r = o.AddComponent<RegisterBossHealthBar>();
    r.health = &h;
    r.actor = &d;
    r.bossName = "Tank";
    return r;
  }
};

TEST_F(RegisteredCharacter, HidesItsOwnBarAndRegistersNearTheCamera) {
  RegisterBossHealthBar& r = Character({0, 0, 20});
  Step();
  // Found by the component during the step. The overhead bar is switched off so that the character
  // does not show two.
  ASSERT_TRUE(r.unitHealthCanvas);
  EXPECT_FALSE(r.unitHealthCanvas->activeSelf());
  EXPECT_EQ(Label(*r.health.Get()), "Tank lv. 7");
  r.transform().SetPosition({0, 0, 60});
  Step();
  EXPECT_EQ(bars->CountOf(*r.health.Get()), 0);
}

// The character is destroyed while still in range, so the distance check never gets to take the
// bar down; removal itself must do it.
TEST_F(RegisteredCharacter, RemovedWhileRegisteredLeavesTheList) {
  RegisterBossHealthBar& r = Character({0, 0, 20});
  Step();
  ASSERT_EQ(bars->bossHealthList.size(), 1u);
  world().Destroy(r.gameObject());
  Step();
  EXPECT_TRUE(bars->bossHealthList.empty());
}

// Registering does not look for an existing bar, so each call must be paired with its own removal.
// RemoveBoss takes one bar, the latest: after "A" and "B" have been added, "A" is left.
TEST_F(BossBarTest, TwoRegistrationsOfOneHealthMakeTwoBarsAndTheLaterGoesFirst) {
  eng::GameObject& o = CreateObject("unit");
  Health& h = o.AddComponent<Health>();
  HealthBar* first = bars->AddBossHealth(h, "A", 1);
  HealthBar* second = bars->AddBossHealth(h, "B", 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(bars->CountOf(h), 2);
  bars->RemoveBoss(h);
  ASSERT_EQ(bars->bossHealthList.size(), 1u);
  EXPECT_EQ(bars->bossHealthList.front().Get(), first);
  Health& other = CreateObject("other").AddComponent<Health>();
  bars->RemoveBoss(other);
  EXPECT_EQ(bars->bossHealthList.size(), 1u) << "a health with no bar removes nothing";
}

TEST_F(BossBarTest, TheFillFollowsTheHealthLeft) {
  eng::GameObject& o = CreateObject("unit");
  Health& h = o.AddComponent<Health>();
  h.maxHealth = 200;
  h.health = 50;
  HealthBar* bar = bars->AddBossHealth(h, "A", 1);
  ASSERT_NE(bar, nullptr);
  // The fill eases there on real time and snaps once within a hundredth.
  EXPECT_TRUE(RunUntil([&] { return bar->healthBarImg->fillAmount() == 0.25f; }, 120));
  // The bar outlives its unit here, since nothing calls RemoveBoss, and so has to cope with a
  // health that is no longer there.
  world().Destroy(o);
  Step(2);
  EXPECT_FLOAT_EQ(bar->healthBarImg->fillAmount(), 0) << "a unit that is gone shows an empty bar";
}

}  // namespace
}  // namespace game::test
