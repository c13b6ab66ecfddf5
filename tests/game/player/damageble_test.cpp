/*
 * Checks how a character's health and damage are worked out from its level, and how Health handles
 * hits and heals. Each character gets a Health and a Damageble whose die callback counts deaths,
 * while a probe in SceneReferences records the heal numbers shown. The level rule runs on the
 * first frame, so stats are set between MakeCharacter and Step; tests that write health directly
 * take no step.
 */
#include "game/player/damage/damageble.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "game/foundation/numbers/combo_spawner.h"
#include "game/foundation/scene/scene_references.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

// The scene's number spawner, noting the heals it is asked to show.
class NumberProbe : public ComboSpawner {
  SF_TYPE(NumberProbe)

  void ShowHealAmount(int amount, const eng::Vec3& position) override {
    shown.push_back(amount);
    at = position;
  }
  std::vector<int> shown;
  eng::Vec3 at;
};

class DamagebleTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::GameObject& scene = CreateObject("scene");
    // The spawner is reached through SceneReferences, so it must be set there before any heal.
    numbers = &scene.AddComponent<NumberProbe>();
    scene.AddComponent<SceneReferences>().comboSpawner = numbers;
  }
  // Made but not yet started: stats may be filled in as a spawn asset would.
  Damageble& MakeCharacter() {
    eng::GameObject& o = CreateObject("character");
    o.transform().SetPosition({1, 2, 3});
    health = &o.AddComponent<Health>();
    Damageble& d = o.AddComponent<Damageble>();
    d.die = [this](Damageble&) { ++deaths; };
    return d;
  }

  NumberProbe* numbers = nullptr;
  Health* health = nullptr;
  int deaths = 0;
};

TEST_F(DamagebleTest, LevelRuleTable) {
  struct Case {
    const char* name;
    int level, overrideHealth, baseHealth;
    float healthLvlUp;
    int overrideDamage, baseDamage;
    float damageLvlUp;
    int maxHealth, damage;
  };
  // Without an override the result is base + level * growth, cut to a whole number: 100 + 3 * 12.5
  // = 137.5 gives 137, and 10 - 3 * 3.5 = -0.5 gives 0, not -1. An override of 0 means none is
  // set.
  const std::vector<Case> cases = {
      {"growth truncates", 3, 0, 100, 12.5f, 0, 10, 2.5f, 137, 17},
      {"overrides ignore level and growth", 9, 500, 100, 12.5f, 40, 10, 2.5f, 500, 40},
      {"level 0 is the base", 0, 0, 7, 3, 0, 2, 3, 7, 2},
      {"negative growth truncates toward zero", 3, 0, 10, -3.5f, 0, 1, -1, -0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Damageble& d = MakeCharacter();
    d.level = c.level;
    d.overrideHealth = c.overrideHealth;
    d.baseHealth = c.baseHealth;
    d.healthLvlUp = c.healthLvlUp;
    d.overrideDamage = c.overrideDamage;
    d.baseDamage = c.baseDamage;
    d.damageLvlUp = c.damageLvlUp;
    Step();  // the first frame applies the rule
    EXPECT_EQ(health->maxHealth, c.maxHealth);
    EXPECT_EQ(health->originalMaxHealth, c.maxHealth);
    EXPECT_EQ(health->health, c.maxHealth);
    EXPECT_EQ(d.damage, c.damage);
    EXPECT_EQ(d.originalDamage, c.damage);
  }
}

TEST_F(DamagebleTest, EveryReductionToZeroOrBelowReportsDeath) {
  Damageble& d = MakeCharacter();
  d.baseHealth = 30;
  d.healthLvlUp = 0;
  Step();
  EXPECT_TRUE(d.Hit(MakeHit(nullptr, nullptr, 20, KnockBackType::None)));
  EXPECT_EQ(deaths, 0);
  // 30 - 20 leaves 10, so this hit lands exactly on zero, which already counts as death.
  health->ReduceHealth(10);  // exactly the rest
  EXPECT_EQ(health->health, 0);
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(deaths, 1);
  health->ReduceHealth(5);
  EXPECT_EQ(health->health, 0);
  // Hitting a character already at zero reports again, so a die callback has to cope with repeated
  // calls.
  EXPECT_EQ(deaths, 2);
  health->ReduceHealth(-3);  // a negative hit heals, and still reports while at or below zero
  EXPECT_EQ(health->health, 3);
  EXPECT_EQ(deaths, 2);
  health->ReduceHealth(-100);  // past the maximum, uncapped
  EXPECT_EQ(health->health, 103);
}

TEST_F(DamagebleTest, HugeHitsSaturateInsteadOfOverflowing) {
  MakeCharacter();
  health->health = 5;
  // Taking away the lowest int means adding 2147483648, which does not fit in an int, so the
  // result is held at the highest one. The opposite hit then stops at 0 and counts one death.
  health->ReduceHealth(std::numeric_limits<int>::min());
  EXPECT_EQ(health->health, std::numeric_limits<int>::max());
  health->ReduceHealth(std::numeric_limits<int>::max());
  EXPECT_EQ(health->health, 0);
  EXPECT_EQ(deaths, 1);
}

TEST_F(DamagebleTest, HealTable) {
  struct Case {
    const char* name;
    int health, maxHealth, amount;
    int healed, shown;
  };
  const std::vector<Case> cases = {
      {"capped at the maximum, the number shows the amount", 0, 40, 50, 40, 50},
      {"nothing at 0 still revives to 1", 0, 40, 0, 1, 0},
      {"a part", 10, 40, 5, 15, 5},
  };
  MakeCharacter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    numbers->shown.clear();
    // Written directly, so setting 0 here starts a case without reporting a death.
    health->health = c.health;
    health->maxHealth = c.maxHealth;
    health->Heal(c.amount);
    EXPECT_EQ(health->health, c.healed);
    EXPECT_EQ(numbers->shown, std::vector<int>{c.shown});
  }
  // The number appears half a unit above the character, which stands at (1, 2, 3).
  EXPECT_EQ(numbers->at, (eng::Vec3{1, 2.5f, 3}));
  numbers->shown.clear();
  health->health = 3;
  // With no amount the heal fills up to the maximum, still 40 from the last case, and shows 40
  // rather than the 37 gained.
  health->Heal();
  EXPECT_EQ(health->health, 40);
  EXPECT_EQ(numbers->shown, std::vector<int>{40});
}

}  // namespace
}  // namespace game::test

// The probe is registered with ComboSpawner as its base, the type through which SceneReferences
// holds it.
SF_REGISTER(game::test::NumberProbe, "Test.HealthNumberProbe", SF_BASES(game::ComboSpawner));
