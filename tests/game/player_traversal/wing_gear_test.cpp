/*
 * Puts the wing component on a glider below a hero with a rigidbody, with one trail below the
 * glider. The setup runs one frame after the trail is listed, so each test starts from a folded
 * wing with its trail hidden.
 */
#include "game/player/traversal/wing_gear.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class WingGearTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::GameObject& hero = CreateObject("hero");
    body = &hero.AddComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    glider = &CreateObject("glider", &hero);
    trail = &CreateObject("trail", glider);
    wing = &glider->AddComponent<WingGear>();
    wing->windTrails.emplace_back(trail);
    Step();
  }
  eng::Rigidbody* body = nullptr;
  eng::GameObject* glider = nullptr;
  eng::GameObject* trail = nullptr;
  WingGear* wing = nullptr;
};

TEST_F(WingGearTest, FirstFrameFoldsAndFindsTheHero) {
  EXPECT_EQ(wing->rb.Get(), body);
  EXPECT_FALSE(trail->activeSelf());
}

TEST_F(WingGearTest, ClosingANeverOpenedWing) {
  // The flag decides whether the glider object itself is switched off: false leaves it active,
  // true hides it. Both must work with no OpenWing before them.
  wing->CloseWing(false);
  EXPECT_TRUE(glider->activeSelf());
  wing->CloseWing(true);
  EXPECT_FALSE(glider->activeSelf());
}

TEST_F(WingGearTest, OpenShowsTrailsAndCloseHidesThem) {
  wing->OpenWing();
  EXPECT_TRUE(wing->isOpened);
  EXPECT_TRUE(trail->activeSelf());
  wing->CloseWing(true);
  EXPECT_FALSE(wing->isOpened);
  EXPECT_FALSE(trail->activeSelf());
  EXPECT_FALSE(glider->activeSelf());
}

}  // namespace
}  // namespace game
