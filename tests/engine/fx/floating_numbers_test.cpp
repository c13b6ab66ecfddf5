/*
 * Tests pooled numbers that rise, fade and vanish in a world. A style holds the settings and
 * spawns through the world's FloatingNumbers service, which owns the pools and hands back a
 * handle. The handle is how a test reaches its number later, and it turns false once the number's
 * time is up, its slot is reused or its world is gone. Time moves only when a test calls Step, so
 * tests without it see no number expire.
 */
#include "engine/fx/floating_numbers/floating_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/fx/floating_numbers/floating_number_style.h"
#include "tests/engine/fx/fx_test_dir.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

// An eighth of a second is exact in binary, so eight frames add up to exactly the one-second
// lifetime set below.
constexpr float kFrame = 0.125f;

class FloatingNumbersTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    // The values give simple sums: a number lives 8 frames, rises 0.25 a frame and fades during
    // its last 4.
    SetFrameDelta(kFrame);
    style_.lifetime = 1;
    style_.fadeTime = 0.5f;
    style_.riseSpeed = 2;
    style_.prewarm = 4;
    style_.color = Color::yellow;
    style_.size = 1.5f;
  }
  FloatingNumbers& numbers() { return world().Service<FloatingNumbers>(); }

  FloatingNumberStyle style_;  // outlives the world, as a loaded asset does
};

TEST_F(FloatingNumbersTest, APrewarmedPoolIsReusedWithoutGrowing) {
  style_.PrewarmPool(world());
  EXPECT_EQ(numbers().poolSize(style_), 4);
  std::vector<FloatingNumberHandle> first;
  for (int i = 0; i < 4; ++i) first.push_back(style_.Spawn(world(), {0, 0, 0}, i));
  EXPECT_EQ(numbers().liveCount(), 4);
  Step(8);  // a second: all four are done
  EXPECT_EQ(numbers().liveCount(), 0);
  for (const FloatingNumberHandle& h : first) EXPECT_FALSE(h);

  // Each round spawns as many numbers as the pool holds and lets them all finish, so a pool that
  // failed to take them back would have grown past 4 by the end.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(style_.Spawn(world(), {0, 0, 0}, i));
    Step(8);
  }
  EXPECT_EQ(numbers().poolSize(style_), 4);
  style_.Spawn(world(), {0, 0, 0});
  EXPECT_FALSE(first[0]);  // a recycled number is not the old one
}

TEST_F(FloatingNumbersTest, TheTextIsTheLeftTextFollowedByTheNumber) {
  struct Case {
    const char* styleText;
    // Picks which Spawn overload the case calls.
    enum { Number, Text, Nothing } spawn;
    int number;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"", Case::Number, 25, "", "25"},       {"", Case::Number, -3, "", "-3"},
      {"", Case::Number, 0, "", "0"},         {"x", Case::Number, 3, "", "x3"},
      {"", Case::Text, 0, "+25", "+25"},      {"x", Case::Text, 0, "+7", "+7"},
      {"MISS", Case::Nothing, 0, "", "MISS"},
  };
  // A number is appended to the left text, so "x" and 3 give "x3". Text passed to Spawn replaces
  // it, so "x" and "+7" give "+7". With neither, the left text stands alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    style_.leftText = c.styleText;
    FloatingNumberHandle h;
    if (c.spawn == Case::Number) {
      h = style_.Spawn(world(), {0, 0, 0}, c.number);
    } else if (c.spawn == Case::Text) {
      h = style_.Spawn(world(), {0, 0, 0}, std::string_view(c.text));
    } else {
      h = style_.Spawn(world(), {0, 0, 0});
    }
    ASSERT_TRUE(h);
    EXPECT_EQ(h.Get()->text(), c.expected);
    EXPECT_EQ(h.Get()->color(), Color::yellow);
    EXPECT_EQ(h.Get()->size(), 1.5f);
  }
}

TEST_F(FloatingNumbersTest, ANumberRisesAndFadesOverItsLifetime) {
  const FloatingNumberHandle h = style_.Spawn(world(), {1, 2, 3}, 10);
  EXPECT_EQ(h.Get()->alpha(), 1);
  // Two frames are 0.25 s, and at speed 2 that lifts y from 2 to 2.5. The fade starts at 0.5 s, so
  // alpha is still 1.
  Step(2);
  EXPECT_EQ(h.Get()->position(), (Vec3{1, 2.5f, 3}));
  EXPECT_EQ(h.Get()->alpha(), 1);
  // At 0.75 s there is 0.25 s left of a 0.5 s fade, which gives alpha 0.5.
  Step(4);  // 0.75 s: half way through its fade
  EXPECT_FLOAT_EQ(h.Get()->alpha(), 0.5f);
  EXPECT_EQ(numbers().live(0).text(), "10");
  Step(2);
  EXPECT_FALSE(h);
  EXPECT_THROW(numbers().live(0), std::out_of_range);
}

TEST_F(FloatingNumbersTest, AFollowingNumberKeepsItsPlaceAboveItsTarget) {
  GameObject& hero = CreateObject("hero");
  hero.transform().SetPosition({5, 0, 0});
  // With no rise of its own, the number moves only with its target.
  style_.riseSpeed = 0;
  // The offset is fixed at spawn: (5, 2, 0) less the hero's (5, 0, 0) is (0, 2, 0). With the hero
  // at (15, 0, 1) the number is at (15, 2, 1).
  const FloatingNumberHandle h = style_.Spawn({5, 2, 0}, hero.transform());
  hero.transform().SetPosition({15, 0, 1});
  EXPECT_EQ(h.Get()->position(), (Vec3{15, 2, 1}));  // read when drawn, without a frame's lag
  Step();
  world().Destroy(hero);
  Step();
  EXPECT_EQ(h.Get()->position(), (Vec3{15, 2, 1}));  // stays where its target was last

  const FloatingNumberHandle ko = style_.Spawn(world(), {0, 3, 0});
  GameObject& thug = CreateObject("thug");
  // A target can also be given after the spawn, and the offset is then taken from where both are
  // at that moment.
  EXPECT_TRUE(ko.SetFollowedTarget(&thug.transform()));
  thug.transform().SetPosition({-2, 0, 0});
  EXPECT_EQ(ko.Get()->position(), (Vec3{-2, 3, 0}));
  // Eight frames use up the whole lifetime, so the handle is empty and the call reports false.
  Step(8);
  EXPECT_FALSE(ko.SetFollowedTarget(&thug.transform()));  // gone
}

TEST_F(FloatingNumbersTest, AHandleReadsTheWorldThatSpawnedItAndNothingOnceThatGoes) {
  const FloatingNumberHandle mine = style_.Spawn(world(), {0, 0, 0}, 1);
  FloatingNumberHandle gone;
  {
    World other;
    const FloatingNumberHandle theirs = style_.Spawn(other, {0, 5, 0}, 2);
    ASSERT_TRUE(mine) << "a handle read another world, not its own";
    EXPECT_EQ(mine.Get()->text(), "1");
    EXPECT_EQ(theirs.Get()->text(), "2");
    EXPECT_EQ(numbers().liveCount(), 1);
    // The copy outlives the inner world, which is destroyed at the closing brace.
    gone = theirs;
  }
  EXPECT_FALSE(gone);
  EXPECT_FALSE(gone.SetFollowedTarget(nullptr));
  World later;  // takes the gone world's table number
  // The new world holds a live number too, so the old handle must tell the two worlds apart and
  // not resolve to this one.
  style_.Spawn(later, {0, 0, 0}, 3);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(mine);
}

TEST_F(FloatingNumbersTest, PastItsCapAStyleReusesItsOldestLiveNumber) {
  const FloatingNumberHandle oldest = style_.Spawn(world(), {0, 0, 0}, 1);
  // With the first spawn this makes one more than the cap. No frame runs, so the oldest number can
  // only have lost its slot to the last spawn.
  for (int i = 0; i < FloatingNumbers::kMaxPerStyle; ++i) style_.Spawn(world(), {0, 0, 0}, 2);
  EXPECT_EQ(numbers().poolSize(style_), FloatingNumbers::kMaxPerStyle);
  EXPECT_EQ(numbers().liveCount(), FloatingNumbers::kMaxPerStyle);
  EXPECT_FALSE(oldest);
}

TEST(FloatingNumberStyleDataTest, StylesLoadFromSettingsAssets) {
  World world;  // the styles go into its data set
  test::FxTestDir dir;
  dir.Write("assets/numbers.json", R"({"type": "Eng.FloatingNumberStyle", "name": "Heal",
    "fields": {"color": "#40ff40ff", "size": 0.8, "lifetime": 1.2, "riseSpeed": 3,
               "fadeTime": 0.4, "leftText": "+", "prewarm": 12}})");
  // The data directory must be set before Load can find the style by its name.
  Assets::SetDataDir(world, dir.path());
  const FloatingNumberStyle* heal = Assets::Load<FloatingNumberStyle>(world, "Heal");
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->leftText, "+");
  EXPECT_FLOAT_EQ(heal->lifetime, 1.2f);
  EXPECT_EQ(heal->prewarm, 12);
  // The green byte ff is read as 1 on a scale from 0 to 1.
  EXPECT_NEAR(heal->color.g, 1, 1e-6f);

  heal->PrewarmPool(world);
  EXPECT_EQ(world.Service<FloatingNumbers>().poolSize(*heal), 12);
  EXPECT_EQ(heal->Spawn(world, {0, 0, 0}, 9).Get()->text(), "+9");
}

}  // namespace
}  // namespace eng
