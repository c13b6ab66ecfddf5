// The health bars: colour by side, hiding at full health, easing and the trailing bar, and the
// HUD's binding to the hero once he is spawned.
#include "game/enemies/bosses/health_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/ui/skitter_health_setter.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// Makes a hero who is not yet known to the spawner; tests that need him there set spawner->player
// themselves.
class HealthBarTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    MakeHero(false);
  }

  // A character of that side with 100 of 100 health.
  Health& Unit(int groupID) {
    eng::GameObject& o = CreateObject("unit");
    // Left inactive, so no component runs on it and its health changes only when a test writes it.
    o.SetActive(false);
    Health& h = o.AddComponent<Health>();
    Damageble& body = o.AddComponent<Damageble>();
    body.health = &h;
    body.groupID = groupID;
    body.SetEnabled(false);
    h.maxHealth = h.health = 100;
    return h;
  }

  HealthBar& Bar(Health& unit) {
    HealthBar& bar = *Panel("BossHealthBar").GetComponent<HealthBar>();
    bar.unit = &unit;
    bar.hideWhenFull = true;  // as the component comes, not as the boss bars ship
    return bar;
  }
};

TEST_F(HealthBarTest, AFoeAtFullHealthHidesAndAnAllyNeverDoes) {
  // The side is judged against the hero, so he has to be in place before the bars pick their
  // colours.
  spawner->player = hero;
  struct Case {
    int group;
    eng::Color color;
    bool hiddenAtFull;
  };
  // Group 2 is a foe: red, and hidden while full. Group 1 is an ally: green, and shown all the
  // time.
  const Case cases[] = {{2, {1, 0, 0, 1}, true}, {1, {0, 1, 0, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    Health& unit = Unit(c.group);
    HealthBar& bar = Bar(unit);
    Step(2);
    EXPECT_EQ(bar.healthBarImg->color(), c.color);
    EXPECT_EQ(!bar.healthBarImg->gameObject().activeSelf(), c.hiddenAtFull);
    EXPECT_EQ(!bar.healthBarBGImg->gameObject().activeSelf(), c.hiddenAtFull);
    unit.health = 99;
    Step();
    EXPECT_TRUE(bar.healthBarImg->gameObject().activeSelf()) << "hurt, it shows";
    unit.health = 100;
    // Hiding waits for the drawn bar, which eases back to 1 over some frames although the health
    // is full at once.
    RunUntil([&] { return bar.healthBarImg->fillAmount() == 1; }, 60);
    Step();
    EXPECT_EQ(!bar.healthBarImg->gameObject().activeSelf(), c.hiddenAtFull) << "healed again";
  }
}

TEST_F(HealthBarTest, ALossEasesInAndTheTrailFollowsASecondLater) {
  // The frame length makes the limits below add up: 18 frames of 0.05 s are 0.9 s, so the main bar
  // must arrive before the trail's one-second wait is over.
  SetFrameDelta(0.05f);
  time->pause = true;  // real time: the bars move while the game is paused
  Health& unit = Unit(2);
  HealthBar& bar = Bar(unit);
  Step();
  unit.health = 70;
  Step();
  const float first = bar.healthBarImg->fillAmount();
  EXPECT_LT(first, 1.0f);
  EXPECT_GT(first, 0.7f) << "eases, not a jump";
  // The exact comparison is meant: a bar that only eased would come ever closer to 0.7 without
  // equalling it.
  EXPECT_TRUE(RunUntil([&] { return bar.healthBarImg->fillAmount() == 0.7f; }, 18))
      << "snaps within the second";
  EXPECT_FLOAT_EQ(bar.healthBarEffectImg->fillAmount(), 1) << "the trail waits";
  // Carries the clock past the full second, after which the trail may start to move.
  StepSeconds(0.2f);
  EXPECT_TRUE(RunUntil([&] { return bar.healthBarEffectImg->fillAmount() < 0.72f; }, 60));
  EXPECT_GT(bar.healthBarEffectImg->fillAmount(), 0.7f) << "the trail never snaps";
}

TEST_F(HealthBarTest, TheHudBarBindsToTheHeroOnceHeIsSpawned) {
  eng::GameObject& o = CreateObject("PlayerHealth", canvas);
  HealthBar& bar = o.AddComponent<HealthBar>();
  // Starts switched off because it has no unit yet; the setter has to switch it on.
  bar.SetEnabled(false);
  SkitterHealthSetter& setter = o.AddComponent<SkitterHealthSetter>();
  Step(3);
  EXPECT_TRUE(setter.enabled()) << "waits for the hero";
  EXPECT_FALSE(bar.enabled());
  spawner->player = hero;
  // One frame is enough: the setter finds the hero, gives his health to the bar, enables the bar
  // and switches itself off, so it does not look again.
  Step();
  EXPECT_EQ(bar.unit.Get(), heroHealth);
  EXPECT_TRUE(bar.enabled());
  EXPECT_FALSE(setter.enabled());
}

}  // namespace
}  // namespace game::test
