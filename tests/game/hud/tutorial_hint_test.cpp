/*
 * Runs a hint of one second in frames of 0.1 s: with a seen key, the finished run keeps it from
 * showing again, and without one it comes back each time.
 */
#include "game/hud/tutorial_hint.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class TutorialHintTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll(world());
    SetFrameDelta(0.1f);
    eng::GameObject& o = CreateObject("GlideHint");
    o.SetActive(false);
    hint = &o.AddComponent<TutorialHint>();
    hint->showSeconds = 1;
  }
  void TearDown() override { WorldFixture::TearDown(); }
  TutorialHint* hint = nullptr;
};

TEST_F(TutorialHintTest, ShowsItsTimeThenStaysAwayOnceSeen) {
  hint->seenKey = "GlideTutorial";
  eng::GameObject& o = hint->gameObject();
  o.SetActive(true);
  // Nine frames make 0.9 s, short of the one second; the two below bring it to 1.1 s, so neither
  // check depends on a rounded sum landing on exactly 1.
  Step(9);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_FALSE(hint->Seen());
  Step(2);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_TRUE(hint->Seen());
  o.SetActive(true);  // as the glide does every frame
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(TutorialHintTest, WithoutAKeyItShowsEachTime) {
  eng::GameObject& o = hint->gameObject();
  for (int round = 0; round < 2; ++round) {
    o.SetActive(true);
    Step(5);
    EXPECT_TRUE(o.activeSelf());
    Step(6);
    EXPECT_FALSE(o.activeSelf());
  }
}

}  // namespace
}  // namespace game
